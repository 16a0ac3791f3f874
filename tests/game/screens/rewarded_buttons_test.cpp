/*
 * Checks the buttons that offer a reward for a video, in the home and game scenes. One test
 * compares the ad icons found in each scene with the list its screen root holds, then swaps the
 * shared sprite and expects it on those icons. The other plays each panel scenario first outside
 * review mode and then in it, while a watcher counts how often offers appear. The normal run
 * proves that the scenario really brings its offer up; without it, an empty count in review mode
 * would mean nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/behaviour.h"
#include "engine/core/lifetime.h"
#include "engine/ui/image.h"
#include "game/home/animal_bank_ui.h"
#include "game/home/lucky_wheel_ui.h"
#include "game/home/room_box.h"
#include "game/home/room_shelf.h"
#include "game/home/ui_home_manager.h"
#include "game/home/ui_room.h"
#include "game/home/ui_shop.h"
#include "game/money/money_spawner.h"
#include "game/screens/event_reward.h"
#include "game/screens/flying_reward.h"
#include "game/screens/reward_button_controller.h"
#include "game/screens/ui_manager.h"
#include "game/services/remote_data.h"
#include "platform/storage/key_value_store.h"
#include "tests/game/support/fake_remote_parameters.h"
#include "tests/game/support/home_fixture.h"

namespace {

using AdIcons = std::vector<engine::Ref<engine::Image>>;

// Counts, at the end of every frame, how many times each rewarded offer has come on the
// screen, by the offer's name. It lives through scene loads.
class OfferWatcher : public engine::Behaviour {
 public:
  std::map<std::string, int> showings;

  // A showing is a change from hidden to active between two frame ends: an offer active in frames
  // 1, 2 and 4 counts twice, for frames 1 and 4.
  void LateUpdate() override {
    std::set<const RewardButtonController*> shown;
    for (const RewardButtonController* offer : engine::FindObjectsOfType<RewardButtonController>(true)) {
      // Asks for the state in the hierarchy, so an offer inside a hidden panel counts as hidden
      // and is counted anew when the panel returns.
      if (!offer->gameObject()->activeInHierarchy()) continue;
      shown.insert(offer);
      // Offers are told apart by address but counted by name, so two buttons of the same name add
      // to one number.
      if (!shownBefore_.contains(offer)) ++showings[offer->gameObject()->name()];
    }
    // Replacing the whole set drops offers that were hidden or destroyed. The stored pointers are
    // only compared, never followed, so they may outlive their objects.
    shownBefore_ = std::move(shown);
  }

 private:
  std::set<const RewardButtonController*> shownBefore_;
};

class RewardedButtonsTest : public game_testing::HomeTest {
 protected:
  // Every ad icon in the scene, shown or hidden.
  static std::vector<engine::Image*> SceneAdIcons() {
    std::vector<engine::Image*> icons;
    for (engine::Image* image : engine::FindObjectsOfType<engine::Image>(true)) {
      // The object name is the only mark of an ad icon here, so a builder that uses another name
      // takes its icon out of these checks.
      if (image->gameObject()->name() == "AdIcon") icons.push_back(image);
    }
    return icons;
  }
  static bool Listed(const AdIcons& list, const engine::Image* icon) {
    return std::any_of(list.begin(), list.end(), [icon](const engine::Ref<engine::Image>& listed) { return listed.get() == icon; });
  }
};

TEST_F(RewardedButtonsTest, TheScreenRootListsEveryAdIconOfItsSceneWithTheGlowAndShowsTheGamesAdIconOnThem) {
  struct Case {
    const char* scene;
    // The rewarded buttons the scene's builders make.
    std::size_t builtButtons;
    std::function<void()> open;
    // A function rather than a reference, because the list is looked up through the screen root
    // only after `open` has brought up its scene.
    std::function<const AdIcons&()> listed;
    std::function<void()> update;
  };
  const Case cases[] = {
      {GamePlayManager::kHomeScene, 3,
       [this] {
         OpenHome();
         // The shop's cards list their icons when they start.
         Manager().InitializeShopUI();
         Step(2);
       },
       []() -> const AdIcons& { return UIHomeManager::Instance->AdIcons; }, [] { UIHomeManager::Instance->UpdateRewardIcons(); }},
      {GamePlayManager::kGameScene, 9,
       [this] {
         Load(GamePlayManager::kGameScene);
         Step(2);
       },
       []() -> const AdIcons& { return UIManager::Instance->AdIcons; }, [] { UIManager::Instance->UpdateRewardIcons(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    c.open();
    const std::vector<engine::Image*> icons = SceneAdIcons();
    // Only a lower bound, but it keeps the loops below from passing on an empty search.
    EXPECT_GE(icons.size(), c.builtButtons);
    for (const engine::Image* icon : icons) {
      EXPECT_TRUE(Listed(c.listed(), icon)) << "the icon on " << icon->transform()->parent()->gameObject()->name() << " is not listed";
      // Offer buttons sweep the glow and hide in review mode; pickups fly and are no buttons.
      const engine::GameObject* owner = icon->transform()->parent()->gameObject();
      if (owner->GetComponent<FlyingReward>() || owner->GetComponent<EventReward>()) continue;
      EXPECT_NE(owner->GetComponent<RewardButtonController>(), nullptr) << owner->name() << " has no glow";
    }

    // A newly made sprite cannot be on an icon already, so a match after the update shows that the
    // update put it there.
    auto replaced = std::make_shared<engine::Sprite>();
    GamePlayManager::Instance->AdIcon = replaced;
    c.update();
    for (const engine::Image* icon : icons) {
      EXPECT_EQ(icon->sprite(), replaced) << "on " << icon->transform()->parent()->gameObject()->name();
    }
  }
}

TEST_F(RewardedButtonsTest, InReviewModeNoRewardedOfferComesBackOnAnyLaterShowingOfItsPanel) {
  using namespace std::chrono_literals;
  struct Case {
    const char* panel;
    const char* offer;
    // How often the offer shows outside review mode while `play` runs.
    int showings;
    std::function<void()> play;
  };
  const Case cases[] = {
      {"room: an item flight and two shelf moves", "UpgradeAdButton", 3,
       [this] {
         // The first shelf has one item to place and one still locked; the second only locked ones.
         const auto& items = content().homeRoom().roomShelves.at(0).shelfItems;
         // With n items the first n - 1 are unlocked, and of these only the last is not yet
         // aligned. For n = 4, items 0 to 2 are unlocked, 0 and 1 are aligned, item 2 is left to
         // place and item 3 stays locked.
         for (std::size_t i = 0; i + 1 < items.size(); ++i) {
           items[i]->SetIsUnlock(true);
           items[i]->SetIsAligned(i + 2 < items.size());
         }
         OpenHome();
         Camera().ChangeCamPos(true);
         Step(2);
         Room().roomShelfList.at(0)->MyRoomBox->OnTapRoomBox();
         // Time runs after each action, so that the panel can go and come back before the next
         // one; the flight and the two moves together must give three showings.
         driver.RunFor(1.2f);
         Manager().UIRoom->GoRight();
         driver.RunFor(1.2f);
         Manager().UIRoom->GoLeft();
         driver.RunFor(1.2f);
       }},
      {"shop: a selection, then the shop again", "RewardButton", 2,
       [this] {
         OpenHome();
         Manager().InitializeShopUI();
         Step(2);
         engine::FindObjectOfType<AnimalBankUI>()->OnSelectButtonClick();
         Step();
         Manager().InitializeHomeUI();
         Step();
         Manager().InitializeShopUI();
         Step(2);
       }},
      {"lucky wheel: a rewarded spin", "RewardSpinButton", 2,
       [this] {
         DataManager::SetInt(StoredKeys::FirstWheelKey, 1);
         // Stored before the home scene opens, with an unlock time too far ahead to pass during
         // the scenario.
         DataManager::SetDate(StoredKeys::WheelUnlockTimeKey, std::chrono::floor<std::chrono::seconds>(Now()) + 5h);
         OpenHome();
         Manager().InitializeLuckyWheelUI();
         Step(2);
         // The order matters: a video is made available, the tap asks for it, and the success
         // event then reports it as watched.
         ads->rewardedReady = true;
         Manager().LuckyWheelUI->OnRewardedButtonTap();
         ads->videoSuccess.Invoke();
         // Runs half a second past the spin, since the second showing is due only after it.
         driver.RunFor(LuckyWheelUI::kSpinSeconds + 0.5f);
       }},
      {"level: the organizer once the start money is down", "OrganizeRewarded", 1,
       [this] {
         // 8 won levels: the organizer is offered for an ad only.
         DataManager::SetCurrentLevel(8);
         Load(GamePlayManager::kGameScene);
         bool down = false;
         // Declared after the flag that its callback writes to, so it is destroyed before the
         // flag.
         engine::Subscription spawned = MoneySpawner::Instance->MoneyEndEvent.Subscribe([&down] { down = true; });
         ASSERT_TRUE(driver.RunUntil([&down] { return down; }, 30.0f));
         Step();
       }},
  };
  game_testing::RemoteParametersScope remote;
  // Nothing of the previous run is left on the screen while the next one's scene loads.
  engine.RegisterScene("Empty", [] {});
  for (const Case& c : cases) {
    for (const bool review : {false, true}) {
      SCOPED_TRACE(std::string(c.panel) + (review ? ", review mode" : ""));
      Load("Empty");
      // Both runs of a case must start from the same stored state; otherwise progress from the
      // normal run would carry over into the review run.
      platform::KeyValueStore::Default().DeleteAll();
      DataManager::SetCurrency(0);
      // The key holds an application version, not a flag: review mode is on when it names the
      // running version.
      remote->Set(Halvork::RemoteData::kReviewModeKey, review ? engine::Application::version() : "");
      ASSERT_EQ(Halvork::RemoteData::REVIEW_MODE(), review);
      // The watcher is in place before the scenario starts, so the very first showing is counted
      // too.
      engine::GameObject* watching = engine::GameObject::Create("OfferWatcher");
      engine::DontDestroyOnLoad(watching);
      const OfferWatcher& watcher = *watching->AddComponent<OfferWatcher>();
      c.play();
      if (review) {
        // Wider than the case's own offer: in review mode no rewarded button of any name may have
        // appeared.
        EXPECT_TRUE(watcher.showings.empty()) << "shown: " << testing::PrintToString(watcher.showings);
      } else {
        // An offer that was never shown has no entry, and `at` would throw for it, so it is read
        // as 0 and fails the comparison instead.
        EXPECT_GE(watcher.showings.count(c.offer) ? watcher.showings.at(c.offer) : 0, c.showings);
      }
      // Scene loads leave the watcher alone, so it has to be removed by hand before the next run
      // makes its own.
      engine::Destroy(watching);
      ads->calls.clear();
    }
  }
}

}  // namespace
