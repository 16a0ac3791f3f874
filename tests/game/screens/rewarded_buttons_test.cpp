/*
 * Makes sure that a rewarded button cannot be added to a scene without being hooked up to its
 * screen root. For the home and the game scene it opens the screen, collects the ad icons by
 * object name, and compares them with the root's own list. It then swaps the game's ad icon, runs
 * the root's update and expects the new sprite on each icon found.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/ui/image.h"
#include "game/home/ui_home_manager.h"
#include "game/screens/event_reward.h"
#include "game/screens/flying_reward.h"
#include "game/screens/reward_button_controller.h"
#include "game/screens/ui_manager.h"
#include "tests/game/support/home_fixture.h"

namespace {

using AdIcons = std::vector<engine::Ref<engine::Image>>;

class RewardedButtonsTest : public game_testing::HomeTest {
 protected:
  // Every ad icon in the scene, shown or hidden.
  static std::vector<engine::Image*> SceneAdIcons() {
    std::vector<engine::Image*> icons;
    // The argument true brings in inactive objects too, so buttons on closed panels are covered.
    for (engine::Image* image : engine::FindObjectsOfType<engine::Image>(true)) {
      if (image->gameObject()->name() == "AdIcon") icons.push_back(image);
    }
    return icons;
  }
  static bool Listed(const AdIcons& list, const engine::Image* icon) {
    // Compares addresses, since another image with the same look would not be the icon in
    // question.
    return std::any_of(list.begin(), list.end(), [icon](const engine::Ref<engine::Image>& listed) { return listed.get() == icon; });
  }
};

TEST_F(RewardedButtonsTest, TheScreenRootListsEveryAdIconOfItsSceneWithTheGlowAndShowsTheGamesAdIconOnThem) {
  struct Case {
    const char* scene;
    // The rewarded buttons the scene's builders make.
    std::size_t builtButtons;
    std::function<void()> open;
    std::function<const AdIcons&()> listed;
    std::function<void()> update;
  };
  // The lambdas look up Instance when they are called, so they get the root of the scene just
  // opened. The written return type matters: without it the list would be returned by value and
  // the reference that std::function hands on would dangle.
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
    // Collected after the scene is open; the pointers belong to that scene and are not used beyond
    // this round.
    const std::vector<engine::Image*> icons = SceneAdIcons();
    // Guards against an empty pass: if the name search found nothing, the loops below would check
    // nothing and succeed.
    EXPECT_GE(icons.size(), c.builtButtons);
    for (const engine::Image* icon : icons) {
      EXPECT_TRUE(Listed(c.listed(), icon)) << "the icon on " << icon->transform()->parent()->gameObject()->name() << " is not listed";
      // Offer buttons sweep the glow and hide in review mode; pickups fly and are no buttons.
      const engine::GameObject* owner = icon->transform()->parent()->gameObject();
      if (owner->GetComponent<FlyingReward>() || owner->GetComponent<EventReward>()) continue;
      EXPECT_NE(owner->GetComponent<RewardButtonController>(), nullptr) << owner->name() << " has no glow";
    }

    // A fresh sprite object, so the comparison below, which goes by pointer, cannot match an icon
    // that was left as it was.
    auto replaced = std::make_shared<engine::Sprite>();
    GamePlayManager::Instance->AdIcon = replaced;
    c.update();
    for (const engine::Image* icon : icons) {
      EXPECT_EQ(icon->sprite(), replaced) << "on " << icon->transform()->parent()->gameObject()->name();
    }
  }
}

}  // namespace
