#pragma once

#include <optional>
#include <vector>

#include "platform/vendors/moloco/moloco_privacy.h"

namespace platform::vendors {

// Keeps every privacy setting handed over, in order.
class SimulatedMolocoPrivacy final : public MolocoPrivacy {
 public:
  void SetPrivacy(const MolocoPrivacySettings& settings) override { calls_.push_back(settings); }

  // Every setting handed over, oldest first.
  const std::vector<MolocoPrivacySettings>& calls() const { return calls_; }
  // The settings in force: the last ones handed over.
  std::optional<MolocoPrivacySettings> current() const {
    if (calls_.empty()) return std::nullopt;
    return calls_.back();
  }

 private:
  std::vector<MolocoPrivacySettings> calls_;
};

}  // namespace platform::vendors
