#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "game/level/hook_slot.h"
#include "game/tutorial/tutorial_type.h"

class Bucket;
class Item;

// Where a level calls into the parts of the game that sit beside the table: the tutorial
// hand, the in-level HUD, the currency counter, the piggy bank, the level-end screens, the VIP
// basket and the home screen's challenge mark. Each slot names the component that fills it
// when it wakes, for as long as it lives; "GameScene" builds every one of them, "HomeScene"
// the challenge mark. A call of an empty slot is logged as an error naming it (see HookSlot)
// and answers what the slot says. One set per engine, so every test starts with none filled.
class LevelHooks : public engine::EngineSystem {
 public:
  // The current engine's set, made on first use.
  static LevelHooks& Current() { return engine::Engine::Current().GetSystem<LevelHooks>(); }

  struct Tutorial {
    // Empty: every hint counts as done, so no hint starts and nothing is locked for one.
    HookSlot<bool(TutorialType)> isCompleted{"tutorial.isCompleted", "TutorialManager", true};
    // A moving hand from one place to another; it locks play while it first moves.
    HookSlot<void(engine::Transform* from, engine::Transform* to)> start{"tutorial.start", "TutorialManager"};
    HookSlot<void(TutorialType)> complete{"tutorial.complete", "TutorialManager"};
    HookSlot<void()> hide{"tutorial.hide", "TutorialManager"};
  } tutorial;

  struct Hud {
    // The HUD's counters: baskets bought, the level bar's fill, a challenge's moves left.
    HookSlot<void()> refreshBoughtCounter{"hud.refreshBoughtCounter", "UIManager"};
    HookSlot<void()> refreshLevelBar{"hud.refreshLevelBar", "UIManager"};
    HookSlot<void()> refreshMoveCounter{"hud.refreshMoveCounter", "UIManager"};
    // The level is won: the HUD leaves the screen.
    HookSlot<void()> hide{"hud.hide", "UIManager"};
    // A collected piece flies to the currency counter from a viewport point with its value.
    HookSlot<void(glm::vec3 viewportPoint, const engine::Template& flyingCopy, float value)> currencyFlow{
        "hud.currencyFlow", "UIManager"};
    // The level-end screens show or hide the currency counter.
    HookSlot<void(bool shown)> toggleCurrencyCanvas{"hud.toggleCurrencyCanvas", "UIManager"};
    // The second chance: the in-level HUD comes back and the flying pickups start over.
    HookSlot<void()> showForSecondChance{"hud.showForSecondChance", "UIManager"};
  } hud;

  struct PiggyBank {
    // Where swallowed pieces fly to. Empty: the won level's table sequence ends with the win.
    HookSlot<std::optional<glm::vec3>()> enterPoint{"piggyBank.enterPoint", "PiggyBank"};
    HookSlot<void()> getDown{"piggyBank.getDown", "PiggyBank"};
    HookSlot<void()> checkFullness{"piggyBank.checkFullness", "PiggyBank"};
    // Empty: the bank cannot be cracked.
    HookSlot<bool()> canCrack{"piggyBank.canCrack", "PiggyBank"};
    // A tap whose ray hit this object while the bank can be cracked.
    HookSlot<void(engine::GameObject* hit)> crackTap{"piggyBank.crackTap", "PiggyBank"};
  } piggyBank;

  struct EndScreens {
    // The level-end panels, each opened by the step of the won or lost level before it.
    HookSlot<void()> initializeFailUI{"endScreens.initializeFailUI", "UIGameEnd"};
    HookSlot<void()> initializePiggyUI{"endScreens.initializePiggyUI", "UIGameEnd"};
    HookSlot<void()> initializeMoneyUI{"endScreens.initializeMoneyUI", "UIGameEnd"};
    HookSlot<void()> initializeWorldWideUI{"endScreens.initializeWorldWideUI", "UIGameEnd"};
    // The VIP box has reached the middle of the table.
    HookSlot<void()> initializeVipUI{"endScreens.initializeVipUI", "UIGameEnd"};
  } endScreens;

  // Makes the VIP box for a golden-box item on `bucket`, standing in for `itemModel`, and
  // answers it. Empty, or answering null: the item is sold in a normal basket.
  HookSlot<engine::GameObject*(Bucket& bucket, const Item& item, engine::GameObject* itemModel)> createVipBucket{
      "createVipBucket", "UIGameEnd"};

  // The home screen's challenge mark.
  HookSlot<void(bool shown)> showChallengeMark{"showChallengeMark", "UIHome"};
};
