#pragma once

#include <string>
#include <vector>

#include "platform/vendors/game_analytics/game_analytics.h"

namespace platform::vendors {

// GameAnalytics without a server: the events it would send are kept in order. It checks
// events as the SDK does: a progression needs a status and a first level, a third level needs
// a second, and each level is 1 to 64 letters, digits, blanks or any of "_-.()!?".
class SimulatedGameAnalytics final : public GameAnalytics {
 public:
  void Initialize() override;
  bool isInitialized() const override { return initialized_; }
  void SendProgressionEvent(const ProgressionEvent& event) override;

  // Sent events, in order.
  const std::vector<ProgressionEvent>& events() const { return events_; }
  int initializeCount() const { return initializeCount_; }

 private:
  bool initialized_ = false;
  int initializeCount_ = 0;
  std::vector<ProgressionEvent> events_;
};

}  // namespace platform::vendors
