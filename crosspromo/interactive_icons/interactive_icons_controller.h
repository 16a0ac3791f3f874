#pragma once

#include <map>
#include <memory>
#include <string>

#include "crosspromo/service/ad_unit_controller_base.h"

namespace Tessarin::CrossPromo {

class InteractiveIcon;

// The controller of the interactive icons: it hands out a new InteractiveIcon for the
// placement's next ready image, never a second live icon of one promoted app, and moves the
// queue on at the hand-out (an icon's impression does not). It keeps the icons it handed out
// until they are destroyed. Main thread.
class InteractiveIconsController final : public AdUnitControllerBase {
 public:
  static constexpr const char* AddIconMessage = "[CP] Add icon id to icons. Id: {0} {1}";
  static constexpr const char* UnloadedMessage = "Icon with id {0} has been unloaded.";

  using AdUnitControllerBase::AdUnitControllerBase;

  // The controller of the running service, between its Initialize and Deinitialize.
  static std::shared_ptr<InteractiveIconsController> controller() { return live_.lock(); }

  AdUnit SupportedAdUnit() const override { return AdUnit::InteractiveIcon; }
  void Initialize() override;
  void Deinitialize() override;
  // Null before the unit's offers arrived, for a placement without a queue, when no image is
  // ready, or when every ready offer promotes an app a live icon shows already.
  std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override;
  // The icon with `id` was destroyed.
  void OnAdUnloaded(const std::string& id);

  // How many icons are live (handed out and not destroyed).
  std::size_t liveIconCount();

 private:
  void ForgetEnded();

  std::map<std::string, std::weak_ptr<InteractiveIcon>> icons_;  // by id; an icon dropped unseen expires
  static inline std::weak_ptr<InteractiveIconsController> live_;
};

}  // namespace Tessarin::CrossPromo
