#pragma once

#include <functional>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "game/tutorial/tutorial_type.h"

class Bucket;
class Item;

// Where a level calls into the parts of the game that sit beside the table: the tutorial
// hand, the in-level HUD, the currency counter, the piggy bank, the level-end screens, the VIP
// basket and the home screen's challenge mark. Each of them installs its slots when it wakes.
// An empty slot does nothing; the ones that answer say what an empty one answers. One set per
// engine, so every test starts with none installed.
class LevelHooks : public engine::EngineSystem {
 public:
  static LevelHooks& Current() { return engine::Engine::Current().GetSystem<LevelHooks>(); }

  struct Tutorial {
    // Empty: every hint counts as done, so no hint starts and nothing is locked for one.
    std::function<bool(TutorialType)> isCompleted;
    // A moving hand from one place to another; it locks play while it first moves.
    std::function<void(engine::Transform* from, engine::Transform* to)> start;
    std::function<void(TutorialType)> complete;
    std::function<void()> hide;
  } tutorial;

  struct Hud {
    std::function<void()> refreshBoughtCounter;
    std::function<void()> refreshLevelBar;
    std::function<void()> refreshMoveCounter;
    // The level is won: the HUD leaves the screen.
    std::function<void()> hide;
    // A collected piece flies to the currency counter from a viewport point with its value.
    std::function<void(glm::vec3 viewportPoint, const engine::Template& flyingCopy, float value)> currencyFlow;
    // The level-end screens show or hide the currency counter.
    std::function<void(bool shown)> toggleCurrencyCanvas;
    // The second chance: the in-level HUD comes back and the flying pickups start over.
    std::function<void()> showForSecondChance;
  } hud;

  struct PiggyBank {
    // Empty: there is no piggy bank, and the won level's table sequence ends with the win.
    std::function<std::optional<glm::vec3>()> enterPoint;
    std::function<void()> getDown;
    std::function<void()> checkFullness;
    // Empty: the bank cannot be cracked.
    std::function<bool()> canCrack;
    // A tap whose ray hit this object while the bank can be cracked.
    std::function<void(engine::GameObject* hit)> crackTap;
  } piggyBank;

  struct EndScreens {
    std::function<void()> initializeFailUI;
    std::function<void()> initializePiggyUI;
    std::function<void()> initializeMoneyUI;
    std::function<void()> initializeWorldWideUI;
    // The VIP box has reached the middle of the table.
    std::function<void()> initializeVipUI;
  } endScreens;

  // Makes the VIP box for a golden-box item on `bucket`, standing in for `itemModel`, and
  // answers it. Empty, or answering null: the item is sold in a normal basket.
  std::function<engine::GameObject*(Bucket& bucket, const Item& item, engine::GameObject* itemModel)> createVipBucket;

  // The home screen's challenge mark.
  std::function<void(bool shown)> showChallengeMark;

  // Calls a slot when it is installed.
  template <class Slot, class... Args>
  static void Call(const Slot& slot, Args&&... args) {
    if (slot) slot(std::forward<Args>(args)...);
  }
};
