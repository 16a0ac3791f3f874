#pragma once

#include <functional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/screens/rewarded_offer.h"

class FlyingRewardUI;

// What the two kinds of flying pickup share: the spawner above them, the ad icon, the flight
// (the animator's "Start" trigger picks one of three paths by its "Number"), the lock that makes
// a second tap do nothing while an offer is asked, and the free tutorial form that locks play
// until it is taken.
class FlyingPickup : public engine::Behaviour {
 public:
  static constexpr const char* kFlightNumber = "Number";
  static constexpr const char* kFlightTrigger = "Start";
  static constexpr int kFlights = 3;
  // The length of each flight's clip.
  static constexpr float kFlightSeconds = 6;

  engine::Ref<::FlyingRewardUI> flyingRewardUI;
  bool buttonLock = false;
  bool isTutorial = false;
  // Absent on pickups without an ad icon.
  engine::Ref<engine::Image> AdIcon;

  // The flight ended without a tap: the next pickup comes after the level's waiting time.
  void OnEndAnimation();

  void Start() override;
  void LateUpdate() override;

  // The flight paths across the spawner's rectangle: the anchored position `seconds` into
  // path `number` (1 to 3).
  static glm::vec2 FlightPoint(int number, float seconds);

 protected:
  // The pickup's button field, which its first frame fills with the button among its children.
  virtual engine::Ref<engine::Button>& ButtonField() = 0;
  // A tap on the rewarded form, and on the free tutorial form.
  virtual void RewardedTap() = 0;
  virtual void FreeTap() = 0;
  // Asks for the rewarded offer once; the table's touch comes back on.
  template <class T>
  void Ask(T* self, const std::string& placement, void (T::*success)(), void (T::*failure)()) {
    if (buttonLock) return;
    buttonLock = true;
    AskRewarded(self, placement, success, failure, failure);
    TableTouchOn();
  }
  // Gone from the screen: no pickup is active.
  void Hide();
  // The offer's result came: the lock opens and the pickup goes.
  void Dismiss();
  static void TableTouchOn();
  // The free tutorial pickup was taken: its hint is done, play goes on, and the spawner goes.
  void TakeFree(const std::function<void()>& success);

 private:
  engine::Ref<engine::Animator> animator_;
  engine::Subscription flightEnded_;
};
