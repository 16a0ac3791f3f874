#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/object.h"
#include "platform/vendors/review/review_operation.h"

namespace Halvork {

// The store's in-app review prompt, for the whole run. A later copy removes its whole object.
class RatingManager : public engine::Behaviour {
 public:
  static inline engine::Ref<RatingManager> Instance;

  // Asks the store for a review flow and launches it. Failures are logged to the console as
  // errors by the code's name ("NoActiveNetwork"); the game goes on either way.
  void Review();

  void Awake() override;

 private:
  engine::Coroutine ReviewFlow(std::shared_ptr<platform::vendors::ReviewOperation> request);

  std::shared_ptr<const platform::vendors::ReviewInfo> reviewInfo_;
};

}  // namespace Halvork
