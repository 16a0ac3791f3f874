/*
 * Tests the hearts that challenges cost: how they refill over time, how they are spent, and how
 * more are bought or earned from an ad. Two stored values carry the state, the count and the time
 * of the next refill. Tests write both before they open the home scene, then show the list, which
 * turns elapsed time into hearts. Running the driver plays frames with the list open, while
 * advancing the clock stands for time that passes unseen.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/core/scene_manager.h"
#include "game/challenge/achievement_manager.h"
#include "game/player/data_manager.h"
#include "game/screens/extra_health_popup.h"
#include "game/screens/ui_achievement_level.h"
#include "game/screens/ui_achievement_list.h"
#include "tests/game/support/home_fixture.h"

namespace {

using namespace std::chrono_literals;

class HeartsTest : public game_testing::HomeTest {
 protected:
  // Looked up anew on each call, because tests open the home scene repeatedly and a kept reference
  // would point into the previous one.
  UIAchievementList& List() const { return *Manager().UIAchievementList; }
  ExtraHealthPopup& Popup() const { return *List().ExtraHealthPopup; }
  // More than one frame is needed: in the catch-up table one heart arrives only on the frame after
  // the list is shown.
  void ShowList() {
    Manager().InitializeAchievementListUI();
    Step(2);
  }
  // Minutes from now to the stored next refill, rounded.
  long long MinutesToRefill() const {
    // Rounded to the nearest minute, because set-up times are cut to whole seconds and frames have
    // passed since: 59 min 59 s still counts as 60.
    return std::chrono::round<std::chrono::minutes>(DataManager::GetDate(StoredKeys::HearthGainTimeKey) - Now()).count();
  }
  UIAchievementLevel& FirstUnlockedCard() const {
    for (const auto& card : List().cards) {
      if (card->achievementLevel->IsUnlock()) return *card;
    }
    // Ends the test with a clear message instead of handing out an invalid reference.
    throw std::logic_error("no unlocked challenge");
  }
};

// Hours are left out: 1 h 1 min reads 01 : 00. Exactly 1 h has neither minutes nor seconds left
// over and gives an empty text, as zero and negative times do.
TEST_F(HeartsTest, ClockTextShowsMinutesAndSecondsOfTwoDigits) {
  const struct {
    std::chrono::seconds left;
    const char* text;
  } cases[] = {{59min + 7s, "59 : 07"}, {1h + 1min, "01 : 00"}, {5s, "00 : 05"}, {0s, ""}, {-30s, ""}, {1h, ""}};
  for (const auto& c : cases) EXPECT_EQ(UIAchievementList::ClockText(c.left), c.text) << c.left.count();
}

// Hearts are not simply one per overdue hour. 30 minutes overdue gives none and leaves 30 to wait,
// while 90 minutes gives two and a whole new hour. Three is the cap, and in full rows
// minutesToNext is not read.
TEST_F(HeartsTest, TheListCatchesUpOnTheTimeAwayByItsRule) {
  const struct {
    int hearts;
    std::chrono::minutes dueAgo;  // negative: due in the future
    int heartsAfter;
    bool full;
    long long minutesToNext;
  } cases[] = {
      {3, 0min, 3, true, 0},       // fresh: nothing due
      {1, 61min, 3, true, 0},      // one from the catch-up, one on the next frame
      {0, 90min, 2, false, 60},    // two now, the next an hour later
      {0, 30min, 0, false, 30},    // none now, the next 30 minutes on
      {2, -10min, 2, false, 10},   // the clock simply runs
      {0, 150min, 3, true, 0},     // more than enough
      {1, 600min, 3, true, 0},     // far more than enough: capped
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.hearts) + " hearts, due " + std::to_string(c.dueAgo.count()) + " min ago");
    // The last case's list stops counting before the store is reset under it.
    if (UIHomeManager::Instance) Manager().InitializeHomeUI();
    platform::KeyValueStore::Default().DeleteAll();
    DataManager::SetAchievementHearth(c.hearts);
    // A dueAgo of zero means no stored time at all, so the key stays absent after the wipe. Other
    // rows store now minus dueAgo, which puts -10 min ten minutes ahead.
    if (c.dueAgo != 0min) DataManager::SetDate(StoredKeys::HearthGainTimeKey, std::chrono::floor<std::chrono::seconds>(Now()) - c.dueAgo);
    OpenHome();
    ShowList();
    EXPECT_EQ(DataManager::AchievementHearth(), c.heartsAfter);
    EXPECT_EQ(TextOf(List().hearthTxt.get()), std::to_string(c.heartsAfter));
    if (c.full) {
      EXPECT_EQ(TextOf(List().hearthTimeTxt.get()), "FULL");
      EXPECT_FALSE(Shown(List().AddButtonHeart.get()));
    } else {
      EXPECT_EQ(MinutesToRefill(), c.minutesToNext);
      EXPECT_NE(TextOf(List().hearthTimeTxt.get()), "FULL");
    }
  }
}

TEST_F(HeartsTest, AHeartRefillsEachHourWhileTheListIsOpen) {
  DataManager::SetAchievementHearth(1);
  DataManager::SetDate(StoredKeys::HearthGainTimeKey, std::chrono::floor<std::chrono::seconds>(Now()) + 2min);
  OpenHome();
  ShowList();
  // Only the minutes are compared. Some frames have passed since the 2 minutes were stored, so the
  // clock already reads 01 and some seconds.
  EXPECT_EQ(TextOf(List().hearthTimeTxt.get()).substr(0, 4), "01 :");
  // One second past the two minutes, so the refill falls inside the run and the next is an hour
  // on.
  driver.RunFor(121.0f);
  EXPECT_EQ(DataManager::AchievementHearth(), 2);
  EXPECT_EQ(MinutesToRefill(), 60);
}

TEST_F(HeartsTest, HeartsCatchUpEveryTimeTheListIsShownAgain) {
  DataManager::SetAchievementHearth(1);
  DataManager::SetDate(StoredKeys::HearthGainTimeKey, std::chrono::floor<std::chrono::seconds>(Now()) + 30min);
  OpenHome();
  ShowList();
  Manager().InitializeHomeUI();
  Step();
  // The list is hidden during the jump, so nothing is counted until it is shown again. By then the
  // refill due in 30 minutes is 150 minutes late, enough to fill up from one heart.
  clock->Advance(3h);
  ShowList();
  EXPECT_EQ(DataManager::AchievementHearth(), 3);
  EXPECT_EQ(TextOf(List().hearthTimeTxt.get()), "FULL");
}

TEST_F(HeartsTest, PlayingSpendsAHeartStartsTheClockAndLoadsTheChallenge) {
  OpenHome();
  ShowList();
  UIAchievementLevel& card = FirstUnlockedCard();
  // The challenge is kept apart from its card, because the tap leaves the home scene the card
  // belongs to, and the challenge is still checked afterwards.
  const AchievementLevel* level = card.achievementLevel;
  ASSERT_TRUE(level->IsFirst());
  Tap(card.PlayButton.get());
  EXPECT_EQ(DataManager::AchievementHearth(), 2);
  EXPECT_EQ(MinutesToRefill(), 60);
  EXPECT_FALSE(level->IsFirst());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, GamePlayManager::kGameScene);
  EXPECT_TRUE(AchievementManager::Instance->isAchievementLevel);
  EXPECT_EQ(AchievementManager::Instance->ActiveAchievementLevel, level);
}

// The two amounts sit on either side of the price: 40 is too little, and 50 buys one heart and
// leaves exactly 0.
TEST_F(HeartsTest, PlayWithNoHeartOpensTheOfferWhoseCurrencyButtonFollowsTheCurrency) {
  const struct {
    float currency;
    bool canBuy;
  } cases[] = {{40, false}, {50, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.currency);
    if (UIHomeManager::Instance) Manager().InitializeHomeUI();
    platform::KeyValueStore::Default().DeleteAll();
    DataManager::SetAchievementHearth(0);
    DataManager::SetDate(StoredKeys::HearthGainTimeKey, std::chrono::floor<std::chrono::seconds>(Now()) + 30min);
    DataManager::SetCurrency(c.currency);
    OpenHome();
    ShowList();
    Tap(FirstUnlockedCard().PlayButton.get());
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, GamePlayManager::kHomeScene);
    ASSERT_TRUE(Shown(&Popup()));
    EXPECT_EQ(Shown(Popup().currencyButton.get()), c.canBuy);
    // Called directly, even while the button is hidden. With 40 the handler itself must refuse,
    // leaving hearts and currency as they were.
    Popup().OnCurrenyTap();
    EXPECT_EQ(DataManager::AchievementHearth(), c.canBuy ? 1 : 0);
    EXPECT_FLOAT_EQ(DataManager::Currency(), c.canBuy ? 0.0f : c.currency);
  }
}

TEST_F(HeartsTest, TheRewardedHeartTakesNoSecondTapUntilItsResult) {
  DataManager::SetAchievementHearth(1);
  DataManager::SetDate(StoredKeys::HearthGainTimeKey, std::chrono::floor<std::chrono::seconds>(Now()) + 30min);
  OpenHome();
  ShowList();
  List().OnExtraHelahtTap();
  ads->rewardedReady = true;
  Tap(Popup().rewardBButto.get());
  // No result has come for the first tap, so this one must not ask for another ad. The cancel
  // below lifts the lock without a heart, and the next tap raises the count to 2.
  Tap(Popup().rewardBButto.get());
  EXPECT_EQ(Asked("extra_health"), 1);
  ads->videoCancel.Invoke();
  EXPECT_EQ(DataManager::AchievementHearth(), 1) << "a skipped ad gives nothing";
  Tap(Popup().rewardBButto.get());
  EXPECT_EQ(Asked("extra_health"), 2);
  ads->videoSuccess.Invoke();
  EXPECT_EQ(DataManager::AchievementHearth(), 2);
  EXPECT_FALSE(Shown(&Popup()));
}

}  // namespace
