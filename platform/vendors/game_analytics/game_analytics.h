#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/vendors/vendor_locator.h"

namespace platform::vendors {

// GameAnalytics' own progression statuses.
enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

const char* ToString(ProgressionStatus status);

struct ProgressionEvent {
  ProgressionStatus status = ProgressionStatus::Undefined;
  std::string progression01;
  // Deeper levels of the progression; 03 only together with 02.
  std::string progression02;
  std::string progression03;
  std::optional<int> score;

  bool operator==(const ProgressionEvent&) const = default;
};

// The GameAnalytics SDK: started once per run, then sent progression events.
class GameAnalytics : public VendorLocator<GameAnalytics> {
 public:
  virtual ~GameAnalytics() = default;

  // Starts the SDK; a second call is ignored with a warning.
  virtual void Initialize() = 0;
  virtual bool isInitialized() const = 0;
  // An event before Initialize, or one that is not well formed, is not sent; the SDK logs a
  // warning saying why.
  virtual void SendProgressionEvent(const ProgressionEvent& event) = 0;
};

}  // namespace platform::vendors
