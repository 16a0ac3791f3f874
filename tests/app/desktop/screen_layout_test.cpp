#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/desktop/display/offscreen_renderer.h"
#include "engine/rendering/erase_surface.h"
#include "engine/screen/screen.h"
#include "engine/ui/canvas.h"
#include "game/challenge/achievement_manager.h"
#include "game/content/inventory.h"
#include "game/home/home_cam_controller.h"
#include "game/home/lucky_wheel_ui.h"
#include "game/home/scratch_popup.h"
#include "game/home/ui_home_manager.h"
#include "game/player/data_manager.h"
#include "game/screens/achievement_lucky_wheel_half_ui.h"
#include "game/screens/achievement_retry_ui.h"
#include "game/screens/end_fail_ui.h"
#include "game/screens/ui_achievement_end.h"
#include "game/screens/ui_achievement_list.h"
#include "game/screens/ui_manager.h"
#include "tests/app/desktop/render_fixture.h"
#include "tests/game/support/chain_fixture.h"
#include "tests/support/layout_check.h"
#include "tests/support/localization_services.h"

namespace {

// The phone shapes every screen is laid out for.
struct Shape {
  const char* name;
  int width, height;
};
constexpr Shape kShapes[] = {{"Phone", 540, 960}, {"TallPhone", 540, 1170}, {"Tablet", 720, 960}};

class ScreenLayoutTest;
struct Screen {
  const char* name;
  void (ScreenLayoutTest::*open)();
};

// Each screen as a player meets it, opened through the game's own scenes and calls, with the
// buttons it shows once they have popped in.
class ScreenLayoutTest : public game_testing::ChainTest, public ::testing::WithParamInterface<std::tuple<Screen, Shape>> {
 public:
  // Past the lessons and with every home button: the fullest form of each screen.
  static constexpr int kWonLevels = 6;

  void OpenHome() {
    DataManager::SetCurrentLevel(kWonLevels);
    DataManager::SetCurrency(25);
    Load(GamePlayManager::kHomeScene);
    driver.RunFor(1.0f);
  }
  UIHomeManager& Home() const { return *UIHomeManager::Instance; }

  void OpenHomePanel() { OpenHome(); }
  void OpenRoom() {
    OpenHome();
    HomeCamController::Instance->ChangeCamPos(true);
    driver.RunFor(1.5f);
  }
  void OpenShop() {
    OpenHome();
    Home().InitializeShopUI();
    driver.RunFor(0.5f);
  }
  void OpenSettings() {
    OpenHome();
    Home().InitializeSettingsUI();
    driver.RunFor(0.5f);
  }
  // One heart left, the next in half an hour: the clock and the add button show.
  void OpenChallengeList() {
    DataManager::SetAchievementHearth(1);
    OpenHome();
    Home().UIAchievementList->SetHearthGainTime(
        std::chrono::floor<std::chrono::seconds>(clock->UtcNow() + std::chrono::minutes(30)));
    Home().InitializeAchievementListUI();
    driver.RunFor(0.5f);
  }
  void OpenExtraHeart() {
    OpenChallengeList();
    Home().UIAchievementList->OnExtraHelahtTap();
    driver.RunFor(0.5f);
  }
  void OpenWheel() {
    OpenHome();
    Home().InitializeLuckyWheelUI();
    driver.RunFor(0.5f);
  }
  // The free spin is taken: the rewarded one and the time to the next free one.
  void OpenWheelWaiting() {
    OpenHome();
    Home().LuckyWheelUI->SetSpinActivationTime(
        std::chrono::floor<std::chrono::seconds>(clock->UtcNow() + std::chrono::hours(5) + std::chrono::minutes(7)));
    Home().InitializeLuckyWheelUI();
    driver.RunFor(0.5f);
  }
  void OpenScratchCard() {
    OpenWheel();
    ScratchPopup& popup = *Home().LuckyWheelUI->ScratchPopup;
    popup.gameObject()->SetActive(true);
    popup.Initialize(content().inventory().InventoryItems.front());
    Step();
    // Rubbed all over: the prize shows and the claim button with it.
    engine::EraseSurface& card = *popup.scratchSurface;
    for (float y = 0; y <= 1; y += 0.05f) card.EraseStroke(card.rectMin() + card.rectSize() * glm::vec2(0, y), card.rectMin() + card.rectSize() * glm::vec2(1, y));
    driver.RunFor(0.5f);
  }

  void StartLevelAtSix() {
    DataManager::SetCurrentLevel(kWonLevels);
    DataManager::SetCurrency(100);
    StartChainLevel();
  }
  void OpenLevel() { StartLevelAtSix(); }
  // The level is decided: the HUD gives way to the level-end panels, as at every level's end.
  void DecideLevel(bool won) {
    UIManager::Instance->GameEnded(won);
    Step();
  }
  void OpenVipPanel() {
    StartLevelAtSix();
    DecideLevel(true);
    End().InitializeVipUI();
    driver.RunFor(1.6f);
  }
  // Half full after this level: the fill's badge stands in the middle, under the bank's money.
  void OpenPiggyPanel() {
    DataManager::SetFirstPiggyBankFill(false);
    DataManager::SetPiggyBankProgress(1);
    DataManager::SetMoneyInPiggy(120);
    StartLevelAtSix();
    Win({5.0f, 1.0f, 0.5f});
    ASSERT_TRUE(RunUntilShown(PiggyPanel().piggyNoThanksButton));
  }
  void OpenMoneyPanel() {
    StartLevelAtSix();
    DecideLevel(true);
    GamePlay().moneyInPiggyCurrent = 48.5f;
    End().InitializeMoneyUI();
    driver.RunFor(1.6f);
  }
  void OpenRankingPanel() {
    StartLevelAtSix();
    DecideLevel(true);
    End().InitalizeWorldWideUI();
    driver.RunFor(3.0f);
  }
  void OpenGiftBoxPanel() {
    StartLevelAtSix();
    DecideLevel(true);
    End().InitializeGiftBoxUI();
    driver.RunFor(3.0f);
  }
  void OpenFailPanel() {
    StartLevelAtSix();
    DecideLevel(false);
    End().InitializeFailUI();
    driver.RunFor(1.6f);
  }
  void PlayMode(GameMode mode) {
    DataManager::SetCurrentLevel(kWonLevels);
    challenge = *content().achievementLevels()[mode == GameMode::move ? 0 : 1];  // the first of each mode
    challenge.gameMode = mode;
    // A no-change challenge sells what the player owns.
    for (const auto& item : root().AllItemList) item->SetIsUnlock(true);
    PlayChallenge(challenge);
    driver.RunFor(1.0f);
  }
  // The challenge ends with `movesLeft` and its end panel has opened.
  void Finish(int movesLeft) {
    AchievementManager::Instance->moveCount = movesLeft;
    AchievementManager::Instance->CompleteChallenge();
    driver.RunFor(3.5f);
  }
  void OpenMoveChallenge() { PlayMode(GameMode::move); }
  void OpenNoChangeChallenge() { PlayMode(GameMode::noChange); }
  void OpenChallengeClaim() {
    PlayMode(GameMode::move);
    Finish(challenge.starRange.minFor2x);
  }
  void OpenChallengeRetry() {
    PlayMode(GameMode::move);
    Finish(0);
  }

  AchievementLevel challenge;
  // The captions in English, from the shipped translations.
  testing_support::LocalizationServices localization;
  desktop::OffscreenRenderer renderer;
};

constexpr Screen kScreens[] = {
    {"Home", &ScreenLayoutTest::OpenHomePanel},
    {"Room", &ScreenLayoutTest::OpenRoom},
    {"Shop", &ScreenLayoutTest::OpenShop},
    {"Settings", &ScreenLayoutTest::OpenSettings},
    {"ChallengeList", &ScreenLayoutTest::OpenChallengeList},
    {"ExtraHeart", &ScreenLayoutTest::OpenExtraHeart},
    {"Wheel", &ScreenLayoutTest::OpenWheel},
    {"WheelWaiting", &ScreenLayoutTest::OpenWheelWaiting},
    {"ScratchCard", &ScreenLayoutTest::OpenScratchCard},
    {"Level", &ScreenLayoutTest::OpenLevel},
    {"VipPanel", &ScreenLayoutTest::OpenVipPanel},
    {"PiggyPanel", &ScreenLayoutTest::OpenPiggyPanel},
    {"MoneyPanel", &ScreenLayoutTest::OpenMoneyPanel},
    {"RankingPanel", &ScreenLayoutTest::OpenRankingPanel},
    {"GiftBoxPanel", &ScreenLayoutTest::OpenGiftBoxPanel},
    {"FailPanel", &ScreenLayoutTest::OpenFailPanel},
    {"MoveChallenge", &ScreenLayoutTest::OpenMoveChallenge},
    {"NoChangeChallenge", &ScreenLayoutTest::OpenNoChangeChallenge},
    {"ChallengeClaim", &ScreenLayoutTest::OpenChallengeClaim},
    {"ChallengeRetry", &ScreenLayoutTest::OpenChallengeRetry},
};

TEST_P(ScreenLayoutTest, EveryTextFitsItsBoxAndNothingOverlapsOrLeavesTheScreen) {
  const auto& [screen, shape] = GetParam();
  engine::Screen::SetResolution(shape.width, shape.height);
  (this->*screen.open)();
  if (HasFatalFailure()) return;
  Step();
  engine::Canvas::ForceUpdateCanvases();
  const std::vector<std::string> faults = testing_support::LayoutFaults();
  std::string list;
  for (const std::string& fault : faults) list += "\n  " + fault;
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << list;
  // The picture to look at beside the faults.
  render_testing::RenderTest::SaveScreenshot(renderer.Render(), std::string("layout_") + screen.name + "_" + shape.name);
}

INSTANTIATE_TEST_SUITE_P(AtEveryShape, ScreenLayoutTest, ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kShapes)),
                         [](const ::testing::TestParamInfo<std::tuple<Screen, Shape>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
