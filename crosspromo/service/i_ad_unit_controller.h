#pragma once

#include <memory>
#include <string>
#include <vector>

#include "crosspromo/service/waterfall_entry.h"

namespace Tessarin::CrossPromo {

class IAd;

// The controller of one ad unit: it files a waterfall source's offers into per-placement
// queues and hands out ad objects. The common implementation is AdUnitControllerBase.
class IAdUnitController {
 public:
  virtual ~IAdUnitController() = default;

  // False until the unit's first offers have arrived.
  virtual bool IsAvailable() const = 0;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  // A new ad for the placement, or null when none is ready.
  virtual std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) = 0;
  // Replaces the unit's offers; called by the waterfall source from any thread.
  virtual void SetWaterfallsData(const std::vector<WaterfallEntry>& entries) = 0;
  virtual bool IsAdAvailableForPlacement(const std::string& placement) = 0;
  // Moves the placement's queue past its current offer (after an impression).
  virtual void AdvanceQueue(const std::string& placement) = 0;
};

}  // namespace Tessarin::CrossPromo
