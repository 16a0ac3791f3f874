#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/pointer_receivers.h"

// Holds the table's touch input off while the UI element it sits on is pressed, so a tap on a
// button never also picks a piece. A flying pickup on the same object reacts at the press. The
// table's touch comes back on at the release, or when the element is hidden or destroyed while
// pressed.
class UIButtonTouchDisabler : public engine::Behaviour,
                              public engine::PointerPressReceiver,
                              public engine::PointerReleaseReceiver {
 public:
  void OnPointerPressed(const engine::PointerInfo& pointer) override;
  void OnPointerReleased(const engine::PointerInfo& pointer) override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Release();

  bool pressed_ = false;
};
