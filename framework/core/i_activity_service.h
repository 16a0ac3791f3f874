#pragma once

#include <functional>

#include "framework/core/core_service_contract.h"

namespace Tessarin {

// Enters and leaves the application's activity state (the configured state of the state
// service), showing the UI service's activity window meanwhile.
class IActivityService : public virtual ICoreService {
 public:
  using Callback = std::function<void(bool)>;

  // Whether the activity state is active.
  virtual bool IsEntered() const = 0;
  // `callback` gets whether the state was entered (or left).
  virtual void Enter(bool withTransition, Callback callback) = 0;
  virtual void Exit(bool withTransition, Callback callback) = 0;

  // With a transition and no callback.
  void Enter() { Enter(true, {}); }
  void Exit() { Exit(true, {}); }
};

}  // namespace Tessarin
