/*
 * Builds the objects the in-level screens make by name: flying money and event pickups, the
 * tutorial pickup, the button glow and the money that flies to the counter. RegisterHudTemplates
 * ties each name to a builder. The pickup builders share one path: PickupFace makes the button,
 * AddFlights gives it an animator, and a reward component is then added and told what it pays. The
 * tutorial pickup takes its own path, with a hand in place of the flights and the ad icon.
 */
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/templates.h"
#include "game/content/art_names.h"
#include "game/money/money.h"
#include "game/screens/event_reward.h"
#include "game/screens/flying_reward.h"
#include "game/screens/hand.h"
#include "game/screens/hud_screens.h"
#include "game/screens/hud_templates.h"
#include "game/screens/ui_button_touch_disabler.h"
#include "game/screens/ui_factory.h"
#include "game/services/ad_placements.h"

namespace {

using engine::Color;
using engine::GameObject;

constexpr const char* kTenDollars = "Models/Coupons/TenDollars";
constexpr const char* kTwentyFivePercent = "Models/Coupons/TwentyFivePercent";
const glm::vec2 kPickupSize{220.0f, 220.0f};

// The pickup's round face with its label, its button and the press that reaches it first.
GameObject* PickupFace(const char* name, const char* label, Color color) {
  // The face has no parent, like the other objects built here, so the code that uses a template
  // decides where it goes.
  engine::Button* face = UiFactory::Button(name, nullptr, UiPlace::Centre({0.0f, 0.0f}, kPickupSize), label, color, 34);
  face->gameObject()->AddComponent<UIButtonTouchDisabler>();
  return face->gameObject();
}

// Three flights of `FlyingPickup::kFlightSeconds`, one of which the "Start" trigger picks by the
// "Number" parameter; each reports its end.
void AddFlights(GameObject* pickup) {
  // Number 2, for example, gives the state Fly2, entered from Idle when the trigger is set while
  // the parameter equals 2. Numbering starts at 1, so a parameter left at 0 matches no flight and
  // the trigger moves nothing. No transition leads back to Idle.
  auto* animator = pickup->AddComponent<engine::Animator>();
  animator->AddState("Idle", {"Idle", 1.0f, true, {}});
  for (int number = 1; number <= FlyingPickup::kFlights; ++number) {
    const std::string state = "Fly" + std::to_string(number);
    animator->AddState(state, {state, FlyingPickup::kFlightSeconds, false, {}});
    animator->AddTransition({"Idle",
                             state,
                             FlyingPickup::kFlightTrigger,
                             {{FlyingPickup::kFlightNumber, engine::AnimatorConditionMode::Equals, static_cast<float>(number)}},
                             false});
  }
}

engine::Image* AddAdIcon(GameObject* pickup) {
  return UiFactory::Picture("AdIcon", pickup->transform(), UiPlace::At({1.0f, 1.0f}, {-30.0f, -30.0f}, {70.0f, 70.0f}),
                            Color::White(), UiFactory::kAdIcon);
}

// The label is plain text and the reward is a template name, and nothing links the two: changing
// the amount on one leaves the other as it was.
GameObject* MoneyPickup(const char* name, const char* label, Color color, const char* reward) {
  GameObject* pickup = PickupFace(name, label, color);
  AddFlights(pickup);
  auto* flying = pickup->AddComponent<FlyingReward>();
  flying->rewardTemplate = engine::Template(reward);
  flying->AdIcon = AddAdIcon(pickup);
  return pickup;
}

// The event type says what the pickup starts, while the placement names the rewarded offer behind
// it. Both are set by the caller and have to belong to the same event.
GameObject* EventPickup(const char* name, const char* label, Color color, RewardEventType type, const char* placement) {
  GameObject* pickup = PickupFace(name, label, color);
  AddFlights(pickup);
  auto* event = pickup->AddComponent<EventReward>();
  event->RewardEventType = type;
  event->flyingEventRewardName = placement;
  event->AdIcon = AddAdIcon(pickup);
  return pickup;
}

// The free cash rain of the level that teaches it: it waits in the middle with a pulsing hand.
GameObject* TutorialPickup() {
  engine::Button* face = UiFactory::Button("TutorialCashRain", nullptr, UiPlace::Centre({0.0f, 250.0f}, {420.0f, 260.0f}),
                                           "FREE\nCASH RAIN!", {0.35f, 0.85f, 0.95f}, 48);
  face->gameObject()->AddComponent<UIButtonTouchDisabler>();
  // This pickup gets no placement and no ad icon because it is free, and no animator because it
  // does not fly. The isTutorial flag is what tells the component apart from an ordinary cash
  // rain.
  auto* event = face->gameObject()->AddComponent<EventReward>();
  event->RewardEventType = RewardEventType::cashRain;
  event->isTutorial = true;
  engine::Image* hand = UiFactory::Picture("Hand", face->transform(), UiPlace::At({0.5f, 0.0f}, {60.0f, -60.0f}, {110.0f, 110.0f}),
                                           {1.0f, 0.85f, 0.7f});
  hand->gameObject()->AddComponent<Hand>()->endScaleValue = 1.25f;
  return face->gameObject();
}

// The screen copies of collected money that fly into the currency counter.
GameObject* FlyingMoney(const char* name, glm::vec2 size, const std::string& picture) {
  return UiFactory::Picture(name, nullptr, UiPlace::Centre({0.0f, 0.0f}, size), Color::White(), picture)->gameObject();
}

GameObject* Glow() {
  return UiFactory::Picture("Glow", nullptr, UiPlace::Centre({0.0f, 0.0f}, {90.0f, 160.0f}), {1.0f, 1.0f, 1.0f, 0.45f})
      ->gameObject();
}

}  // namespace

// Each name is registered with a function that builds the object, not with a finished object. The
// names are shared constants, so a template is asked for with the same string it is registered
// under.
void RegisterHudTemplates() {
  engine::Template::Register(HudTemplates::CashBag,
                             [] { return MoneyPickup("CashBag", "CASH\n$10", {0.3f, 0.75f, 0.3f}, kTenDollars); });
  engine::Template::Register(HudTemplates::CouponBalloon, [] {
    return MoneyPickup("CouponBalloon", "COUPON\n25%", {0.95f, 0.45f, 0.6f}, kTwentyFivePercent);
  });
  engine::Template::Register(HudTemplates::CashRain, [] {
    return EventPickup("CashRain", "CASH\nRAIN", {0.35f, 0.85f, 0.95f}, RewardEventType::cashRain, Halvork::AdPlacements::CashRain);
  });
  engine::Template::Register(HudTemplates::BlackFriday, [] {
    return EventPickup("BlackFriday", "SALE\nFOR ALL", {0.1f, 0.1f, 0.1f}, RewardEventType::blackFriday,
                       Halvork::AdPlacements::BlackFriday);
  });
  engine::Template::Register(HudTemplates::TutorialCashRain, TutorialPickup);
  engine::Template::Register(HudTemplates::RewardButtonGlow, Glow);
  // The texture name is worked out inside the builder, so it is looked up when a bill is built and
  // not at registration.
  engine::Template::Register(Money::kFlyingBill, [] { return FlyingMoney("FlyingBill", {150.0f, 75.0f}, ArtNames::MoneyTexture(20, false)); });
  engine::Template::Register(Money::kFlyingCoin, [] { return FlyingMoney("FlyingCoin", {80.0f, 80.0f}, ArtNames::kCoin); });
}
