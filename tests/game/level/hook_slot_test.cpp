/*
 * Checks a slot that one owner fills with a function and others call: while it is empty a call
 * logs one error and returns a set answer, and destroying the owner empties it again.
 */
#include "game/level/hook_slot.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/lifetime.h"
#include "tests/support/engine_fixture.h"

namespace {

class HookSlotTest : public testing_support::EngineTest {
 protected:
  int Errors(const std::string& fragment = {}) const { return log.Count(engine::LogType::Error, fragment); }
};

TEST_F(HookSlotTest, AnEmptySlotIsLoggedOnceWithItsNameAndFillerUntilItIsFilledAgain) {
  HookSlot<void()> slot{"hud.hide", "UIManager"};
  slot();
  slot();
  EXPECT_EQ(Errors(), 1);
  EXPECT_EQ(Errors("hud.hide is empty (UIManager has not filled it)"), 1);

  int calls = 0;
  slot.Install([&calls] { ++calls; });
  slot();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Errors(), 1) << "a filled slot says nothing";

  // Installing nullptr empties the slot and also arms the report again, so the total goes from 1
  // to 2.
  slot.Install(nullptr);
  slot();
  EXPECT_EQ(Errors(), 2) << "emptied again, it is reported again";
}

TEST_F(HookSlotTest, AnEmptySlotAnswersItsEmptyAnswer) {
  HookSlot<bool(int)> done{"tutorial.isCompleted", "TutorialManager", true};
  // Without a third argument the empty answer is the default of the result type: false here, no
  // value for the optional below.
  HookSlot<bool()> canCrack{"piggyBank.canCrack", "PiggyBank"};
  HookSlot<std::optional<float>()> point{"piggyBank.enterPoint", "PiggyBank"};
  EXPECT_TRUE(done(3));
  EXPECT_FALSE(canCrack());
  EXPECT_EQ(point(), std::nullopt);
  EXPECT_EQ(Errors(), 3);
}

TEST_F(HookSlotTest, ASlotWhoseOwnerIsGoneCountsAsEmpty) {
  HookSlot<int()> slot{"count", "Owner", -1};
  engine::GameObject* owner = engine::GameObject::Create("Owner");
  slot.Install(*owner, [] { return 7; });
  EXPECT_TRUE(slot.CheckFilled());
  EXPECT_EQ(slot(), 7);

  engine::Destroy(owner);
  Step();
  EXPECT_FALSE(slot.CheckFilled());
  EXPECT_EQ(slot(), -1);
  // CheckFilled and the call both met the missing owner, yet only one error was logged.
  EXPECT_EQ(Errors("count is empty (Owner that filled it is gone)"), 1);
}

}  // namespace
