#pragma once

#include "engine/core/event.h"

namespace Tessarin::CrossPromo {

// A short-lived ad object handed out by the service for one offer of one unit. Its holder
// shows it once and drops it when it is done; the events take no arguments.
class IAd {
 public:
  virtual ~IAd() = default;

  virtual engine::Event<>& Shown() = 0;       // the ad has been displayed
  virtual engine::Event<>& Hidden() = 0;      // the ad has closed
  virtual engine::Event<>& ShowFailed() = 0;  // the display failed
  virtual engine::Event<>& Clicked() = 0;     // a click (when, per implementation)

  virtual void Show() = 0;
  // Show displays the ad (ShowFailed when it cannot), Click dispatches a click, Hide closes a shown
  // ad.
  virtual void Click() = 0;
  virtual void Hide() = 0;
  // Marks the ad unusable.
  virtual void Destroy() = 0;
  // Reports the impression.
  virtual void Impress() = 0;
};

}  // namespace Tessarin::CrossPromo
