/*
 * Walks through the home menu: panel switching, the marks and buttons on the home panel, buying
 * skins, settings, outside links and the way into the game. Stored data is set up first, then the
 * home scene is opened and its panels are reached through the home manager. Panels refresh when
 * they are switched to, so the order of storing, opening and checking decides what a test sees.
 * Handlers are sometimes called directly, to test them apart from their buttons' visibility.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "game/home/animal_bank_ui.h"
#include "game/home/lucky_wheel_ui.h"
#include "game/home/ui_home.h"
#include "game/home/ui_room.h"
#include "game/home/ui_settings.h"
#include "game/home/ui_shop.h"
#include "game/player/data_manager.h"
#include "game/screens/ui_achievement_list.h"
#include "tests/game/support/home_fixture.h"

namespace {

class HomeMenuTest : public game_testing::HomeTest {
 protected:
  UIHome& Home() const { return *Manager().UIHome; }
  UIShop& Shop() const { return *Manager().UIShop; }
  std::vector<const AnimalBank*> Banks() const { return UIShop::Banks(); }
  // A mark sits as a child on its button and can be hidden while the button shows, so the button's
  // own visibility has to be read from the parent.
  static engine::GameObject* ButtonOf(const engine::Ref<engine::GameObject>& mark) {
    return mark->transform()->parent()->gameObject();
  }
  void OpenShop() {
    Manager().InitializeShopUI();
    Step(2);
  }
  // Cards and banks share one index: tests pick a skin in Banks() and use the same number here. An
  // index out of range throws.
  AnimalBankUI& Card(std::size_t index) const { return *Shop().cards.at(index); }
};

TEST_F(HomeMenuTest, EachSwitchShowsItsPanelAndHidesTheOthers) {
  OpenHome();
  // The order must match the shown vector below, which is indexed by these values. Inside this
  // test the names hide the fixture's Home() and Shop(), so panels are reached through Manager().
  enum Panel { Home, Room, Shop, Settings, List, Wheel };
  const struct {
    const char* name;
    void (UIHomeManager::*open)();
    Panel shown;
  } cases[] = {
      {"settings", &UIHomeManager::InitializeSettingsUI, Settings}, {"shop", &UIHomeManager::InitializeShopUI, Shop},
      {"challenges", &UIHomeManager::InitializeAchievementListUI, List}, {"wheel", &UIHomeManager::InitializeLuckyWheelUI, Wheel},
      {"room", &UIHomeManager::InitializeRoomUI, Room}, {"home", &UIHomeManager::InitializeHomeUI, Home},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the home panel, so it doesn't depend on which panel the case before
    // left open.
    Manager().InitializeHomeUI();
    (Manager().*c.open)();
    const std::vector<bool> shown{Shown(Manager().UIHome.get()),     Shown(Manager().UIRoom.get()),
                                  Shown(Manager().UIShop.get()),     Shown(Manager().UISettings.get()),
                                  Shown(Manager().UIAchievementList.get()), Shown(Manager().LuckyWheelUI.get())};
    for (int panel = Home; panel <= Wheel; ++panel) EXPECT_EQ(shown[static_cast<std::size_t>(panel)], panel == c.shown) << panel;
  }
}

// Gift box levels count as wins: 2 + 1 reaches three and shows the buttons, 1 + 1 does not. The
// label is one above the sum, so 2 + 1 reads Level 4.
TEST_F(HomeMenuTest, TheFourButtonsWaitForThreeWonLevels) {
  const struct {
    int level, giftBoxLevels;
    bool shown;
  } cases[] = {{2, 0, false}, {1, 1, false}, {3, 0, true}, {2, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "+" + std::to_string(c.giftBoxLevels));
    platform::KeyValueStore::Default().DeleteAll();
    DataManager::SetGiftBoxLevelCount(c.giftBoxLevels);
    DataManager::SetGoRoomAfter3Level(false);
    OpenHome(c.level);
    // The mark's parent is tested here, not the mark, and its name is printed so that a failure
    // tells which of the four it was.
    for (const auto& mark : {Home().roomUpgradeIcon, Home().achievementUpgradeIcon, Home().luckyWhellIcon, Home().shopIcon}) {
      EXPECT_EQ(Shown(ButtonOf(mark)), c.shown) << mark->transform()->parent()->gameObject()->name();
    }
    EXPECT_EQ(TextOf(Home().currentLevelTxt.get()), "Level " + std::to_string(c.level + c.giftBoxLevels + 1));
    // Fresh data: a free spin and an unplayed, unlocked challenge.
    EXPECT_EQ(Shown(Home().luckyWhellIcon.get()), c.shown);
    EXPECT_EQ(Shown(Home().achievementUpgradeIcon.get()), c.shown);
  }
}

// The limit is inclusive: one unit below the cheapest price shows no mark, the exact price does.
TEST_F(HomeMenuTest, TheShopMarkShowsWhenAnUnownedSkinIsAffordable) {
  float cheapest = 1e9f;
  OpenHome();
  for (const AnimalBank* bank : Banks()) {
    if (!bank->IsUnlock()) cheapest = std::min(cheapest, bank->MarketValue);
  }
  // The start value 1e9 means that no unowned skin was found. Without this check the test would go
  // on with a meaningless price.
  ASSERT_LT(cheapest, 1e9f);
  DataManager::SetCurrency(cheapest - 1);
  Manager().InitializeHomeUI();
  EXPECT_FALSE(Shown(Home().shopIcon.get()));
  DataManager::SetCurrency(cheapest);
  EXPECT_FALSE(Shown(Home().shopIcon.get())) << "the mark follows on the next return home";
  Manager().InitializeHomeUI();
  EXPECT_TRUE(Shown(Home().shopIcon.get()));
}

TEST_F(HomeMenuTest, OnFreshDataTheFirstSkinIsSelectedAtTheFirstHomePanel) {
  OpenHome();
  const auto banks = Banks();
  // With fewer than two skins the loop below would check nothing and pass.
  ASSERT_GE(banks.size(), 2u);
  EXPECT_TRUE(banks[0]->IsSelected());
  for (std::size_t i = 1; i < banks.size(); ++i) EXPECT_FALSE(banks[i]->IsSelected());
}

TEST_F(HomeMenuTest, ASkinBoughtWithCurrencyIsOwnedAndSelectedAtOnce) {
  OpenHome();
  // Finds the first skin not yet owned. If all were owned, at() would throw and fail the test
  // instead of reading past the end.
  std::size_t index = 0;
  while (Banks().at(index)->IsUnlock()) ++index;
  const AnimalBank& bank = *Banks()[index];
  // Stored before the shop opens, so the card already offers the cash button when it is first
  // looked at. The 5 left over shows that exactly the price was taken.
  DataManager::SetCurrency(bank.MarketValue + 5);
  OpenShop();
  AnimalBankUI& card = Card(index);
  ASSERT_TRUE(Shown(card.CashButton.get()));
  Tap(card.CashButton.get());
  EXPECT_FLOAT_EQ(DataManager::Currency(), 5);
  EXPECT_TRUE(bank.IsUnlock());
  EXPECT_TRUE(bank.IsSelected());
  // Only one skin is selected at a time: the first, chosen when the home panel opened on fresh
  // data, must give way in the stored state and on its card.
  EXPECT_FALSE(Banks()[0]->IsSelected());
  EXPECT_EQ(Shop().SelectedBankImage->sprite(), bank.ShopImage);
  EXPECT_TRUE(Shown(card.SelectedGroup.get()));
  EXPECT_FALSE(Shown(Card(0).SelectedGroup.get()));
  EXPECT_FALSE(card.buttonLock);
}

TEST_F(HomeMenuTest, ARewardedSkinIsGrantedOnSuccessAndASkipLeavesTheCardUsable) {
  // With no currency, the skin can only have come from the ad, and the balance must still be 0 at
  // the end.
  DataManager::SetCurrency(0);
  OpenHome();
  OpenShop();
  std::size_t index = 0;
  while (Banks().at(index)->IsUnlock()) ++index;
  AnimalBankUI& card = Card(index);
  ads->rewardedReady = true;
  Tap(card.RewardButton.get());
  // Goes past the button to the handler while the ad is pending. The count stays at 1, so the
  // handler keeps its own lock, which the cancel below releases.
  card.OnRewardButtonTap();
  EXPECT_EQ(Asked("pennyBank_shop_purchase_reward"), 1);
  ads->videoCancel.Invoke();
  EXPECT_FALSE(Banks()[index]->IsUnlock());
  Tap(card.RewardButton.get());
  EXPECT_EQ(Asked("pennyBank_shop_purchase_reward"), 2);
  ads->videoSuccess.Invoke();
  EXPECT_TRUE(Banks()[index]->IsUnlock());
  EXPECT_TRUE(Banks()[index]->IsSelected());
  EXPECT_FLOAT_EQ(DataManager::Currency(), 0);
}

TEST_F(HomeMenuTest, SettingsFlipAndPersistTheSwitches) {
  OpenHome();
  Manager().InitializeSettingsUI();
  Step(2);
  UISettings& settings = *Manager().UISettings;
  EXPECT_TRUE(Shown(settings.HapticOn.get()));
  settings.OnHapticTap();
  settings.OnSoundTap();
  EXPECT_FALSE(DataManager::Vibration());
  EXPECT_FALSE(DataManager::Sound());
  EXPECT_TRUE(Shown(settings.HapticOff.get()));
  EXPECT_FALSE(Shown(settings.SoundOn.get()));
  // Loading the scene again builds a new settings panel, so its off state has to come from stored
  // data and not from the old panel's memory.
  Load(GamePlayManager::kHomeScene);
  Manager().InitializeSettingsUI();
  Step(2);
  EXPECT_TRUE(Shown(Manager().UISettings->HapticOff.get())) << "stored";
}

TEST_F(HomeMenuTest, LinksOpenOnlyAsWebAddresses) {
  const struct {
    const char* url;
    bool opens;
  } cases[] = {{"https://example.com/terms", true}, {"HTTP://example.com", true}, {"", false}, {"/terms.html", false},
               {"terms.html", false}, {"ftp://example.com", false}, {"https://", false}, {"javascript:alert(1)", false}};
  for (const auto& c : cases) {
    // Opened addresses pile up in the application, so the list is emptied for each case to make
    // the count 0 or 1.
    engine::Application::ClearOpenedUrls();
    EXPECT_EQ(UISettings::OpenLink(c.url), c.opens) << c.url;
    EXPECT_EQ(engine::Application::openedUrls().size(), c.opens ? 1u : 0u) << c.url;
  }
}

// The source holds functions that supply the addresses. The empty privacy link must open nothing,
// like the empty row in the table above, so one address remains.
TEST_F(HomeMenuTest, TheSettingsLinksComeFromTheLinkSource) {
  UISettings::LinkSource().termsOfService = [] { return std::string("https://example.com/terms"); };
  UISettings::LinkSource().privacyPolicy = [] { return std::string(); };
  OpenHome();
  engine::Application::ClearOpenedUrls();
  Manager().UISettings->TermsOfUseButtonClick();
  Manager().UISettings->PrivacyPolicy();
  EXPECT_EQ(engine::Application::openedUrls(), (std::vector<std::string>{"https://example.com/terms"}));
}

TEST_F(HomeMenuTest, PlayLoadsTheGameScene) {
  OpenHome();
  Home().PlayButtonClicked();
  // The scene change is checked after a frame, not straight after the click.
  Step();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, GamePlayManager::kGameScene);
}

TEST_F(HomeMenuTest, TheHomeRewardedOffersGlowWithTheHomeRootsStripe) {
  OpenHome();
  Manager().InitializeLuckyWheelUI();
  Step(2);
  engine::GameObject* offer = Manager().LuckyWheelUI->rewardSpinButton->gameObject();
  // Switched on by hand, because on fresh data a free spin is due and the rewarded button stays
  // hidden. The glow is looked for one frame after it becomes active.
  offer->SetActive(true);
  Step();
  EXPECT_NE(offer->transform()->Find("Glow"), nullptr);
}

}  // namespace
