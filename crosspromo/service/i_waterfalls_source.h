#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "crosspromo/service/ad_unit.h"
#include "framework/utility/task.h"

namespace Tessarin::CrossPromo {

class IAdSignature;
class IAdUnitController;
class IMoreGamesController;

// Where the service's offers come from. The service creates the one its configuration names
// (by registered type name, without arguments) and starts it with a function that gives the
// controller of a unit; the source later calls SetWaterfallsData on the controller of each
// unit it has offers for.
class IWaterfallsSource {
 public:
  using AdControllerProvider = std::function<std::shared_ptr<IAdUnitController>(AdUnit)>;

  virtual ~IWaterfallsSource() = default;
  // Starts the source with the function that gives a unit's controller; stopped by Deinitialize.
  virtual void Initialize(AdControllerProvider getAdController) = 0;
  virtual void Deinitialize() = 0;
  // A signed-attribution record for a promoted app.
  virtual Utility::Task<std::shared_ptr<IAdSignature>> GetSkAdNetworkSignatureAsync(const std::string& promotedAppId,
                                                                                    AdUnit unit,
                                                                                    std::uint16_t fidelityType) = 0;
};

// A source that also feeds the more-games page; the service hands it that unit's controller.
class IMoreGamesWaterfallSource {
 public:
  virtual ~IMoreGamesWaterfallSource() = default;
  // Takes the more-games page's controller, which the source feeds.
  virtual void AttachMoreGamesController(std::shared_ptr<IMoreGamesController> controller) = 0;
};

}  // namespace Tessarin::CrossPromo
