/*
 * Tests the lucky wheel and the scratch card it can give: where the wheel stops, what it pays,
 * when a free or rewarded spin is open, and how a card is rubbed and claimed. A spin locks the
 * wheel, turns it for about three seconds, then pays currency or opens the card. The winning
 * segment is read from the wheel's angles, so the payout is compared with what a player would see.
 * Stored values for the first spin and the next free one are set before the wheel opens.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/home/lucky_wheel_ui.h"
#include "game/home/scratch_popup.h"
#include "game/home/ui_home_manager.h"
#include "game/player/data_manager.h"
#include "game/screens/tutorial_ui.h"
#include "game/tools/touch_manager.h"
#include "platform/storage/key_value_store.h"
#include "tests/game/support/home_fixture.h"

namespace {

using namespace std::chrono_literals;

class LuckyWheelTest : public game_testing::HomeTest {
 protected:
  LuckyWheelUI& Wheel() const { return *Manager().LuckyWheelUI; }
  ScratchPopup& Popup() const { return *Wheel().ScratchPopup; }
  void OpenWheel() {
    OpenHome();
    Manager().InitializeLuckyWheelUI();
    Step(2);
  }
  // The segment whose middle is nearest the pointer at the top, from the wheel as it stands.
  int SegmentUnderPointer() const {
    int best = -1;
    float nearest = 1e9f;
    for (int i = 0; i < LuckyWheelUI::wheelCount; ++i) {
      const float angle = Wheel().wheelRotation() + Wheel().luckyWheelParts.at(static_cast<std::size_t>(i))->transform()->localEulerAngles().z;
      // Wheel and segment angles add up to the segment's angle on screen. The remainder brings it
      // into -180 to 180, so 359 degrees counts as 1 away from the pointer and not as 359, and
      // whole turns drop out.
      const float off = std::fabs(std::remainder(angle, 360.0f));
      if (off < nearest) {
        nearest = off;
        best = i;
      }
    }
    return best;
  }
};

// At most the two largest units are shown and the rest is cut, not rounded: 59.5 s vanish from 23H
// 59M, and 900 ms is no full second and gives an empty text.
TEST_F(LuckyWheelTest, TheTimerShowsHoursAndMinutesThenMinutesAndSecondsThenSeconds) {
  const struct {
    std::chrono::milliseconds left;
    const char* text;
  } cases[] = {{23h + 59min + 59s + 500ms, "23H 59M"}, {1h, "1H 0M"}, {59min + 5s, "59M 5S"}, {1min, "1M 0S"},
               {45s, "45S"}, {900ms, ""}, {0s, ""}, {-5s, ""}};
  for (const auto& c : cases) EXPECT_EQ(LuckyWheelUI::TimerText(c.left), c.text);
}

TEST_F(LuckyWheelTest, EveryTurnStopsItsSegmentUnderThePointer) {
  OpenWheel();
  for (int index = 0; index < LuckyWheelUI::wheelCount; ++index) {
    // The wheel may stop up to 10 degrees short of a segment's middle or 9 beyond it, and that
    // segment must still be the nearest.
    for (const int jitter : {-10, 0, 9}) {
      const float rest = LuckyWheelUI::kRestRotation;
      const float turn = static_cast<float>(index) * LuckyWheelUI::kSegmentDegrees + static_cast<float>(jitter) + LuckyWheelUI::kFullTurns;
      // Sets the resting angle directly, so each segment is checked without playing a spin or
      // waiting for a random one.
      Wheel().wheel->SetLocalEulerAngles({0.0f, 0.0f, rest + turn});
      EXPECT_EQ(SegmentUnderPointer(), index) << "jitter " << jitter;
    }
  }
}

TEST_F(LuckyWheelTest, TheFirstSpinGivesAScratchCardWithTheFirstItemAndTheGesture) {
  OpenWheel();
  ASSERT_TRUE(Wheel().GetSpinActivation());
  ASSERT_TRUE(Shown(Wheel().spinButton.get()));
  EXPECT_FALSE(Shown(Wheel().rewardSpinButton.get()));
  Tap(Wheel().spinButton.get());
  EXPECT_TRUE(Wheel().spinButtonLock);
  EXPECT_FALSE(Shown(Wheel().spinButton.get()));
  // The exit handler is called while the lock is on, and it must leave the wheel open.
  Wheel().OnExitButtonTap();
  EXPECT_TRUE(Shown(&Wheel())) << "no way out while it spins";
  // Just longer than a spin, so the wheel has stopped and its result is given by the time the
  // angles are read.
  driver.RunFor(3.1f);
  const int segment = SegmentUnderPointer();
  // The very first spin is steered: it has to land on one of these three segments and open the
  // scratch card with the first inventory item.
  EXPECT_TRUE(segment == 2 || segment == 4 || segment == 6) << segment;
  EXPECT_TRUE(Shown(&Popup()));
  EXPECT_EQ(Popup().inventoryItem, content().inventory().InventoryItems.front());
  const TutorialUI& tutorial = *UIHomeManager::Instance->UITutorial;
  EXPECT_TRUE(tutorial.FirstScratchStarted) << "the home overlay rubs over the card";
  EXPECT_TRUE(Shown(tutorial.hand.get()));
  // The touch event is raised by hand, so the gesture ends without a real drag over the card.
  FeskTools::TouchManager::Instance->onTouchMoved.Invoke(FeskTools::TouchInput{});
  EXPECT_FALSE(Shown(tutorial.hand.get())) << "the first drag ends the gesture";
  EXPECT_FALSE(tutorial.FirstScratchStarted);
  EXPECT_FALSE(DataManager::FirstScratchCard());
  // Marks the first spin as used. Later tests store this 1 beforehand to get an ordinary spin.
  EXPECT_EQ(DataManager::GetInt(StoredKeys::FirstWheelKey, 0), 1);
  EXPECT_FALSE(Wheel().spinButtonLock);
  EXPECT_TRUE(Shown(Wheel().rewardSpinButton.get()));
  EXPECT_TRUE(Shown(Wheel().Timer.get()));
  // A little more time lets the timer text refresh. Part of the day's wait is gone by then, so it
  // reads 23H 59M and not 24 hours.
  driver.RunFor(0.1f);
  EXPECT_EQ(TextOf(Wheel().timerText.get()), "23H 59M");
}

TEST_F(LuckyWheelTest, ACurrencyWinIsStoredInOneWriteAndTenCoinsShowIt) {
  DataManager::SetInt(StoredKeys::FirstWheelKey, 1);
  DataManager::SetCurrency(7);
  OpenWheel();
  int writes = 0;
  // Subscribed after the 7 is stored, so only writes caused by the win are counted.
  engine::Subscription counting = DataManager::OnCurrencyUpdate().Subscribe([&writes](float) { ++writes; });
  const float amount = static_cast<float>(Wheel().LuckyWheelRewardDatas.at(0)->RewardAmount);
  const auto coins = [] { return engine::FindObjectsOfType<engine::Image>().size(); };
  // Images of the whole scene are counted, so the coins are the difference to this number, and the
  // panel has to be settled before it is taken.
  const std::size_t before = coins();
  // Hands over the result of segment 0 directly, without a spin.
  Wheel().SpinCompleted(0);
  // The whole win is stored before any coin has flown, so the coins are for show: after they land
  // there is still one write and the same balance.
  EXPECT_FLOAT_EQ(DataManager::Currency(), 7 + amount);
  Step(10);
  EXPECT_EQ(coins() - before, static_cast<std::size_t>(LuckyWheelUI::kCoins));
  driver.RunFor(1.0f);
  EXPECT_EQ(coins(), before) << "the coins land and go";
  EXPECT_EQ(writes, 1);
  EXPECT_FLOAT_EQ(DataManager::Currency(), 7 + amount);
}

TEST_F(LuckyWheelTest, ASpinPaysTheSegmentItStopsOn) {
  DataManager::SetInt(StoredKeys::FirstWheelKey, 1);
  DataManager::SetCurrency(0);
  OpenWheel();
  std::set<int> seen;
  for (int spin = 0; spin < 12; ++spin) {
    const float before = DataManager::Currency();
    Wheel().SpinWheel();
    // The second call comes while the first spin is running and must be ignored, otherwise the
    // payout below could not match a single segment.
    Wheel().SpinWheel();
    driver.RunFor(3.1f);
    const int segment = SegmentUnderPointer();
    seen.insert(segment);
    // A segment without reward data gives a scratch card instead of currency, so the balance stays
    // and the popup opens.
    const auto* reward = Wheel().LuckyWheelRewardDatas.at(static_cast<std::size_t>(segment));
    if (reward) {
      EXPECT_FLOAT_EQ(DataManager::Currency() - before, static_cast<float>(reward->RewardAmount)) << segment;
    } else {
      EXPECT_FLOAT_EQ(DataManager::Currency(), before) << segment;
      EXPECT_TRUE(Shown(&Popup()));
      // Closed by hand, as nobody claims the card here. Left open, it would make the check pass
      // for a later spin that did not open it.
      Popup().gameObject()->SetActive(false);
    }
  }
  // At least three different segments in twelve spins, so a wheel stuck on one result cannot pass.
  EXPECT_GT(seen.size(), 2u);
}

TEST_F(LuckyWheelTest, TheRewardedSpinIsLockedUntilItsResult) {
  DataManager::SetDate(StoredKeys::WheelUnlockTimeKey, std::chrono::floor<std::chrono::seconds>(Now()) + 5h);
  OpenWheel();
  ASSERT_FALSE(Wheel().GetSpinActivation());
  ASSERT_TRUE(Shown(Wheel().rewardSpinButton.get()));
  // A few frames have run since the 5 hours were stored, so the text has already dropped to 4H
  // 59M.
  EXPECT_EQ(TextOf(Wheel().timerText.get()), "4H 59M");
  ads->rewardedReady = true;
  Tap(Wheel().rewardSpinButton.get());
  Tap(Wheel().rewardSpinButton.get());
  EXPECT_EQ(Asked("lucky_wheel_reward"), 1);
  ads->videoCancel.Invoke();
  EXPECT_FALSE(Wheel().spinButtonLock);
  Tap(Wheel().rewardSpinButton.get());
  ads->videoSuccess.Invoke();
  // The reward starts a spin at once, so the lock that the cancel had released is on again.
  EXPECT_TRUE(Wheel().spinButtonLock);
  EXPECT_FALSE(Wheel().GetSpinActivation()) << "an extra spin leaves the free one's time alone";
}

TEST_F(LuckyWheelTest, AnUnreadableStoredTimeGivesAFreeSpinAndTheTimeRunningOutBringsIt) {
  // Text that cannot be read as a date counts as due, so damaged data does not keep the player
  // from the free spin.
  platform::KeyValueStore::Default().SetString(StoredKeys::WheelUnlockTimeKey, "not a date");
  EXPECT_TRUE(LuckyWheelUI::FreeSpinDue());
  DataManager::SetDate(StoredKeys::WheelUnlockTimeKey, std::chrono::floor<std::chrono::seconds>(Now()) + 30s);
  OpenWheel();
  EXPECT_FALSE(Shown(Wheel().spinButton.get()));
  // Runs one second past the 30 with the wheel open: the free button must replace the rewarded one
  // and the timer without the panel being opened again.
  driver.RunFor(31.0f);
  EXPECT_TRUE(Shown(Wheel().spinButton.get()));
  EXPECT_FALSE(Shown(Wheel().rewardSpinButton.get()));
  EXPECT_FALSE(Shown(Wheel().Timer.get()));
}

TEST_F(LuckyWheelTest, TheScratchCardCompletesAtNinetyPercentAndStartsFreshNextTime) {
  OpenWheel();
  const InventoryItem* item = content().inventory().InventoryItems.front();
  const int count = item->ItemCount();
  Popup().gameObject()->SetActive(true);
  Popup().Initialize(item);
  Step();
  // Just below the limit of 0.9, so there is no claim button, and calling its handler must not add
  // the item either.
  Popup().EraseProgress(0.89f);
  EXPECT_FALSE(Shown(Popup().claimButton.get()));
  Popup().OnClaimButtonTap();
  EXPECT_EQ(item->ItemCount(), count) << "nothing to claim yet";
  // Rubbing the whole card with the finger.
  const auto* card = static_cast<const engine::RectTransform*>(Popup().scratchSurface->transform());
  // Brings the layout up to date first, because the finger's path is worked out from the card's
  // rectangle on screen.
  engine::Canvas::ForceUpdateCanvases();
  const engine::Rect area = card->screenRect();
  pointer->Press({area.x + 2, area.y + 2});
  // Strokes from edge to edge, a twelfth of the height apart and 2 units inside the border, so the
  // card is rubbed all over while the pointer stays down.
  for (float y = area.y + 2; y < area.yMax(); y += area.height / 12) {
    pointer->MoveTo({area.x + 2, y}).MoveTo({area.xMax() - 2, y});
  }
  pointer->Release();
  Step(40);
  EXPECT_GE(Popup().scratchSurface->erasedShare(), 0.9f);
  EXPECT_TRUE(Popup().isProgressCompleted);
  ASSERT_TRUE(Shown(Popup().claimButton.get()));
  Tap(Popup().claimButton.get());
  EXPECT_EQ(item->ItemCount(), count + 1);
  EXPECT_FALSE(Shown(&Popup()));
  Popup().gameObject()->SetActive(true);
  // The same item again: the rubbed surface and the claim button must both be reset, or the next
  // card would open already scratched.
  Popup().Initialize(item);
  EXPECT_FLOAT_EQ(Popup().scratchSurface->erasedShare(), 0.0f);
  EXPECT_FALSE(Shown(Popup().claimButton.get()));
}

}  // namespace
