/*
 * Puts shelves into a bought or placed state, opens the home, sends the camera into the room, and
 * then taps, swipes or calls the room and its panel to see where items, money and camera end up.
 * The items have to be prepared before OpenHome, because the checks expect a room built from that
 * state. Loops over several cases wipe the key-value store first, so that nothing bought in one
 * case shows up in the next. The waits of 1.1 seconds let a flight, a camera move or a button lock
 * end before the test goes on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/rendering/particle_system.h"
#include "game/content/game_content.h"
#include "game/home/room_box.h"
#include "game/home/room_shelf.h"
#include "game/home/ui_room.h"
#include "game/player/data_manager.h"
#include "game/screens/ui_currency.h"
#include "tests/game/support/home_fixture.h"

namespace {

// Buy and Fill change the items of the content layout and need no scene, while Panel, Shelf and
// CameraParent reach into the open home and are good only after OpenHome.
class RoomTest : public game_testing::HomeTest {
 protected:
  const HomeRoomLayout& Layout() const { return content().homeRoom(); }
  // The first `count` items of the shelf are bought and not placed yet.
  void Buy(std::size_t shelf, std::size_t count) const {
    const auto& items = Layout().roomShelves.at(shelf).shelfItems;
    for (std::size_t i = 0; i < count; ++i) items.at(i)->SetIsUnlock(true);
  }
  // Every item of the shelf is bought and placed except `locked` of them.
  void Fill(std::size_t shelf, std::size_t locked) const {
    const auto& items = Layout().roomShelves.at(shelf).shelfItems;
    // The locked items are the last ones of the list: a shelf of 8 with 5 locked gets items 0 to
    // 2. Adding to i, rather than subtracting from the unsigned size, keeps a locked count above
    // the size from wrapping to a huge limit.
    for (std::size_t i = 0; i + locked < items.size(); ++i) {
      items[i]->SetIsUnlock(true);
      items[i]->SetIsAligned(true);
    }
  }
  UIRoom& Panel() const { return *Manager().UIRoom; }
  RoomShelf& Shelf(std::size_t index) const { return *Room().roomShelfList.at(index); }
  // ChangeCamPos(true) is the way in and ChangeCamPos(false) the way out; the two frames let the
  // entry take effect before a test looks at it.
  void EnterRoom() {
    Camera().ChangeCamPos(true);
    Step(2);
  }
  // The camera hangs under the position it stands at, so comparing this parent with the room's
  // camera positions tells which shelf, or the overview, it went to.
  engine::Transform* CameraParent() const { return Camera().camera->transform()->parent(); }
};

// On a tie the lower shelf wins: with {0, 2, 5, 5} the camera goes to shelf 2, not 3. With nothing
// to place it goes to the overview.
TEST_F(RoomTest, EnteringTheRoomGoesToTheFirstShelfWithTheMostItemsToPlace) {
  const struct {
    std::vector<std::size_t> bought;
    int shelf;
    // The expected index is 0 both for the first shelf and for the overview, so only the camera's
    // parent can tell those two apart.
    bool overview;
  } cases[] = {{{3, 3, 0, 0}, 0, false}, {{0, 2, 5, 5}, 2, false}, {{0, 0, 0, 1}, 3, false}, {{0, 0, 0, 0}, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bought));
    platform::KeyValueStore::Default().DeleteAll();
    for (std::size_t s = 0; s < c.bought.size(); ++s) Buy(s, c.bought[s]);
    OpenHome();
    EnterRoom();
    EXPECT_TRUE(Camera().isRoomActive);
    EXPECT_TRUE(Shown(&Panel()));
    EXPECT_EQ(Room().currentShelfListIndex, c.shelf);
    const engine::Transform* expected =
        c.overview ? Camera().roomOverviewCamPos.get() : Camera().roomCamPosList.at(static_cast<std::size_t>(c.shelf)).get();
    EXPECT_EQ(CameraParent(), expected);
    EXPECT_FLOAT_EQ(Camera().camera->fieldOfView(), HomeCamController::kRoomFieldOfView);
  }
}

TEST_F(RoomTest, ATapOnTheBoxFliesOneItemOntoItsSpot) {
  Buy(0, 2);
  OpenHome();
  EnterRoom();
  RoomBox& box = *Shelf(0).MyRoomBox;
  EXPECT_TRUE(box.isLidOpened);
  HomeItem& first = *Shelf(0).GetUnalignedItem();
  // Read before the tap, since the flight may change the scale and the item has to end at its full
  // size.
  const glm::vec3 fullScale = first.OriginalObject->transform()->localScale();
  // Through the camera's pick ray, as a finger would.
  pointer->Tap(glm::vec2(Camera().camera->WorldToScreenPoint(box.transform()->position() + glm::vec3(0.0f, 0.6f, 0.0f))));
  // Three frames in, the item already counts as placed and the box count has dropped from 2 to 1,
  // although the flight is still running.
  Step(3);
  EXPECT_TRUE(first.item->IsAligned());
  EXPECT_EQ(box.UnalignedItemCount, 1);
  EXPECT_TRUE(box.buttonLock);
  // A direct call, past the pointer, shows that the box itself honours the lock.
  box.OnTapRoomBox();
  EXPECT_EQ(box.UnalignedItemCount, 1) << "locked until the punch ends";
  driver.RunFor(1.1f);
  EXPECT_FALSE(Shown(first.TransparantObject.get()));
  EXPECT_TRUE(Shown(first.OriginalObject.get()));
  EXPECT_NEAR(glm::distance(first.OriginalObject->transform()->position(), first.transform()->position()), 0.0f, 1e-3f);
  EXPECT_NEAR(first.OriginalObject->transform()->localScale().x, fullScale.x, 1e-4f);
  // The lock has ended, so this tap places the second of the two bought items; with nothing left
  // to place the lid closes.
  box.OnTapRoomBox();
  driver.RunFor(1.1f);
  EXPECT_FALSE(Shelf(0).DoesHaveUnalignedItem());
  EXPECT_FALSE(box.isLidOpened);
}

// Five items are locked and the first upgrade costs 25: 100 becomes 75, three items unlock and two
// stay locked.
TEST_F(RoomTest, APaidUpgradeStoresEverythingAtOnceAndOnlyTheCounterCountsDown) {
  Fill(0, 5);
  DataManager::SetCurrency(100);
  OpenHome();
  EnterRoom();
  ASSERT_TRUE(Shown(Panel().upgradeMoneyButton.get()));
  EXPECT_EQ(TextOf(Panel().upgradeValueTxt.get()), "25");
  Tap(Panel().upgradeMoneyButton.get());
  EXPECT_FLOAT_EQ(DataManager::Currency(), 75);
  EXPECT_EQ(Shelf(0).shelf->ShelfBoxUpgradeCount(), 1);
  EXPECT_EQ(Shelf(0).UnalignedItemsCount(), 3);
  EXPECT_EQ(Shelf(0).MyRoomBox->UnalignedItemCount, 3);
  EXPECT_GT(Manager().UICurrency->shown(), 75.0f) << "the counter counts down";
  // The shown number trails the stored one and has caught up after 0.6 seconds.
  driver.RunFor(0.6f);
  EXPECT_FLOAT_EQ(Manager().UICurrency->shown(), 75);
}

TEST_F(RoomTest, UpgradesPaidAndRewarded) {
  const struct {
    const char* name;
    // The first upgrade of this shelf costs 25, so 30 leaves 5 and 10 is not enough. A rewarded
    // upgrade neither checks nor takes money.
    float currency;
    bool paid;
    bool upgraded;
    float currencyAfter;
  } cases[] = {
      {"paid", 30, true, true, 5},
      {"paid without the money", 10, true, false, 10},
      {"rewarded without the money", 10, false, true, 10},
      {"rewarded with the money", 30, false, true, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::KeyValueStore::Default().DeleteAll();
    Fill(0, 2);
    DataManager::SetCurrency(c.currency);
    OpenHome();
    EnterRoom();
    // Locked by hand, as the call below goes past the buttons. The refused upgrade has to release
    // the lock too, or the panel would stay blocked.
    Panel().buttonLock = true;
    Room().UpgradeShelfBox(c.paid);
    EXPECT_FALSE(Panel().buttonLock) << "the panel is free again";
    EXPECT_FLOAT_EQ(DataManager::Currency(), c.currencyAfter);
    EXPECT_EQ(Shelf(0).shelf->ShelfBoxUpgradeCount(), c.upgraded ? 1 : 0);
    EXPECT_EQ(Shelf(0).UnalignedItemsCount(), c.upgraded ? 2 : 0) << "two locked items: both unlock";
  }
}

TEST_F(RoomTest, TheRewardedUpgradeAsksTheAdAndAFailureFreesThePanel) {
  Fill(0, 4);
  DataManager::SetCurrency(0);
  OpenHome();
  EnterRoom();
  ASSERT_TRUE(Shown(Panel().upgradeAdButton.get()));
  ads->rewardedReady = true;
  Tap(Panel().upgradeAdButton.get());
  // A second click while the first request is still open must not ask for another ad, so the count
  // below stays at 1.
  Panel().UpgradeAdButtonClick();
  EXPECT_EQ(Asked("shelfBox_get3x_reward"), 1);
  // A failed video gives no upgrade but has to free the panel, otherwise the next tap on the
  // button would be lost.
  ads->videoFail.Invoke();
  EXPECT_FALSE(Panel().buttonLock);
  EXPECT_EQ(Shelf(0).shelf->ShelfBoxUpgradeCount(), 0);
  Tap(Panel().upgradeAdButton.get());
  ads->videoSuccess.Invoke();
  EXPECT_EQ(Shelf(0).shelf->ShelfBoxUpgradeCount(), 1);
  EXPECT_EQ(Shelf(0).UnalignedItemsCount(), 3);
  EXPECT_FLOAT_EQ(DataManager::Currency(), 0);
}

TEST_F(RoomTest, NoUpgradeIsOfferedPastTheEndOfThePriceList) {
  Fill(0, 1);
  // The prices are used up when the upgrade count equals the length of their list. The 10000 in
  // currency rules out lack of money as the reason for the hidden buttons.
  Layout().roomShelves[0].shelf->SetShelfBoxUpgradeCount(static_cast<int>(Layout().roomShelves[0].shelf->shelfBoxUpgradeMoneys.size()));
  DataManager::SetCurrency(10000);
  OpenHome();
  EnterRoom();
  EXPECT_FALSE(Shown(Panel().upgradeMoneyButton.get()));
  EXPECT_FALSE(Shown(Panel().upgradeAdButton.get()));
  // Hidden buttons are not enough: the room itself has to refuse the upgrade and leave the money
  // alone.
  Room().UpgradeShelfBox(true);
  EXPECT_FLOAT_EQ(DataManager::Currency(), 10000);
}

TEST_F(RoomTest, TheFirstEntryAtThreeWonLevelsRunsTheBoxHintOnce) {
  Buy(0, 1);
  OpenHome(3);
  EXPECT_TRUE(Camera().isRoomActive) << "the room opens by itself";
  // Two flags with different lives: this one is cleared as soon as the room has opened by itself,
  // the hint's flag only by the tap on the box.
  EXPECT_FALSE(DataManager::GoRoomAfter3Level());
  EXPECT_TRUE(DataManager::FirstRoomBoxTutorial());
  EXPECT_EQ(CameraParent(), Camera().roomCamPosList.at(0).get());
  Panel().GoRight();
  Camera().ChangeCamPos(false);
  EXPECT_TRUE(Camera().isRoomActive) << "neither the arrows nor the way back work during the hint";
  RoomBox& box = *Shelf(0).MyRoomBox;
  ASSERT_TRUE(box.RoomBoxHand);
  EXPECT_FALSE(Shown(box.RoomBoxHand.get())) << "the hand waits 1.5 s";
  driver.RunFor(1.6f);
  EXPECT_TRUE(Shown(box.RoomBoxHand.get()));
  EXPECT_EQ(box.GetComponentInChildren<engine::ParticleSystem>(), nullptr);
  box.OnTapRoomBox();
  EXPECT_FALSE(DataManager::FirstRoomBoxTutorial());
  EXPECT_FALSE(Shown(box.RoomBoxHand.get()));
  const engine::ParticleSystem* burst = box.GetComponentInChildren<engine::ParticleSystem>();
  ASSERT_NE(burst, nullptr) << "a tap bursts out of the box";
  EXPECT_FLOAT_EQ(burst->transform()->localScale().x, 8.0f);
  EXPECT_NEAR(burst->transform()->position().y, box.BoxLidTransform->position().y - 1.5f, 1e-4f);
  driver.RunFor(1.1f);
  Camera().ChangeCamPos(false);
  EXPECT_FALSE(Camera().isRoomActive);
  EXPECT_FALSE(DataManager::FirstRateMe()) << "leaving the room at three levels asks for a review once";
  // Loading the home again with the same stored data shows that the automatic entry does not
  // repeat.
  Load(GamePlayManager::kHomeScene);
  Step(2);
  EXPECT_FALSE(Camera().isRoomActive) << "only once";
}

TEST_F(RoomTest, ASwipeMovesAtMostOneShelfPerTouchAndOnlyPastTheThreshold) {
  const struct {
    // Five moves add up to 75 pixels, which is too little, or 125, which moves one shelf. At -25
    // the swipe is long enough but asks for a shelf to the left of the first one, so the index
    // stays 0.
    float pixelsPerFrame;
    int shelf;
  } cases[] = {{15, 0}, {25, 1}, {-25, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pixelsPerFrame);
    platform::KeyValueStore::Default().DeleteAll();
    OpenHome();
    EnterRoom();
    ASSERT_EQ(Room().currentShelfListIndex, 0);
    // Right to left goes to the shelf on the right.
    glm::vec2 at{400.0f, 800.0f};
    pointer->Press(at);
    for (int frame = 0; frame < 5; ++frame) {
      at.x -= c.pixelsPerFrame;
      pointer->MoveTo(at);
    }
    pointer->Release();
    Step(8);
    driver.RunFor(1.1f);
    EXPECT_EQ(Room().currentShelfListIndex, c.shelf);
  }
}

TEST_F(RoomTest, TheArrowsStopAtTheEnds) {
  OpenHome();
  EnterRoom();
  Panel().GoLeft();
  EXPECT_EQ(Room().currentShelfListIndex, 0);
  // A refused step must not leave the panel locked, or the clicks to the right that follow could
  // be ignored.
  EXPECT_FALSE(Panel().buttonLock);
  const int last = static_cast<int>(Room().roomShelfList.size()) - 1;
  // From shelf 0 it takes `last` clicks to reach the end; the two extra ones push against it and
  // must change nothing.
  for (int i = 0; i < last + 2; ++i) {
    Panel().GoRight();
    driver.RunFor(1.1f);
  }
  EXPECT_EQ(Room().currentShelfListIndex, last);
  EXPECT_FALSE(Shown(Panel().GoRightButton.get()));
  EXPECT_EQ(CameraParent(), Camera().roomCamPosList.at(static_cast<std::size_t>(last)).get());
  // A local position of zero means the camera has arrived at its parent and is not merely attached
  // to it.
  EXPECT_NEAR(glm::length(Camera().camera->transform()->localPosition()), 0.0f, 1e-4f);
}

}  // namespace
