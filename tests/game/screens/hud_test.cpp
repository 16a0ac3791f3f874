/*
 * Tests the screen around the table during play: the level bar, the organizer button, the
 * challenge counters, the home and restart buttons, the currency counter and the change to the end
 * panels. Play stores the number of won levels and the currency and then starts a level, so a test
 * that needs other values plays again. Taps and the game's hooks drive the screen, and results are
 * read from labels, fill amounts and stored data. Stored data carries over between the cases of a
 * loop unless a test resets it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/ui/canvas.h"
#include "game/baskets/price_ui.h"
#include "game/challenge/achievement_manager.h"
#include "game/money/calculator.h"
#include "game/money/money.h"
#include "game/money/money_organizer.h"
#include "game/player/data_manager.h"
#include "game/screens/game_play_achievement_no_change.h"
#include "game/screens/level_bar_ui.h"
#include "game/screens/organize_moneys_button_controller.h"
#include "game/screens/tutorial_ui.h"
#include "game/screens/ui_achievement_end.h"
#include "game/screens/ui_currency.h"
#include "game/screens/ui_game_end.h"
#include "game/screens/ui_game_play.h"
#include "game/screens/ui_game_start.h"
#include "game/screens/ui_manager.h"
#include "game/services/ad_placements.h"
#include "game/tutorial/tutorial_manager.h"
#include "platform/storage/key_value_store.h"
#include "tests/game/support/screens_fixture.h"

namespace {

using game_testing::ScreensTest;

class HudTest : public ScreensTest {
 protected:
  // Plays the first level with `won` levels won before and `currency` stored.
  void Play(int won, float currency = 0) {
    // Both values are stored before the start, because the level bar, the organizer and the
    // counter are set up from them when the level begins.
    DataManager::SetCurrentLevel(won);
    DataManager::SetCurrency(currency);
    StartLevel();
  }

  static UIManager& Root() { return *UIManager::Instance; }
  static LevelBarUI& Bar() { return *Root().UIGamePlay->levelBarUI; }
  static OrganizeMoneysButtonController& Organizer() {
    return *engine::FindObjectOfType<OrganizeMoneysButtonController>(true);
  }
  // Meant for interface elements only: the cast is unchecked and relies on their transform being a
  // RectTransform.
  static engine::Rect ScreenRect(const engine::Component& element) {
    return static_cast<const engine::RectTransform*>(element.transform())->screenRect();
  }
  // Joins the names of the offers on show, so comparing with one name also proves that the other
  // two are hidden. An empty string means no offer at all.
  static std::string Offered(const OrganizeMoneysButtonController& o) {
    std::string shown;
    if (ScreensTest::Shown(o.organizeButtonWithCurrency.get())) shown += "paid ";
    if (ScreensTest::Shown(o.organizeButtonRewarded.get())) shown += "rewarded ";
    if (ScreensTest::Shown(o.organizeFree.get())) shown += "free ";
    return shown;
  }
};

TEST_F(HudTest, TheLevelBarShowsWhereTheLevelStandsInItsGroupOfThree) {
  struct Case {
    int won;
    std::vector<std::string> nodes;
    float left, right;
    bool leftLit, middleLit;
    const char* active;
  };
  // Won levels count from zero, so with 3 won the fourth level is played, the first of the group
  // 4, 5, 6. With 1 won the left segment is full and the right one is being filled; with 2 won
  // both are full and no segment is active.
  const Case cases[] = {
      {0, {"1", "2", "3"}, 0, 0, false, false, "LeftBar"},
      {1, {"1", "2", "3"}, 1, 0, true, true, "RightBar"},
      {2, {"1", "2", "3"}, 1, 1, true, true, "none"},
      {3, {"4", "5", "6"}, 0, 0, false, false, "LeftBar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("won " + std::to_string(c.won));
    Play(c.won);
    LevelBarUI& bar = Bar();
    EXPECT_EQ((std::vector<std::string>{TextOf(bar.leftLevelTxt.get()), TextOf(bar.middleLevelTxt.get()),
                                        TextOf(bar.rightLevelTxt.get())}),
              c.nodes);
    EXPECT_EQ(bar.leftBarFill->fillAmount(), c.left);
    EXPECT_EQ(bar.rightBarFill->fillAmount(), c.right);
    EXPECT_EQ(bar.leftLevelImage->sprite() == bar.activeLevelSprite, c.leftLit);
    EXPECT_EQ(bar.middleLevelImage->sprite() == bar.activeLevelSprite, c.middleLit);
    // The active fill is null on the third level of a group, so it is checked before its parent is
    // named.
    const std::string active = bar.activaBarFill ? bar.activaBarFill->transform()->parent()->gameObject()->name() : "none";
    EXPECT_EQ(active, c.active);
  }
}

TEST_F(HudTest, TheHomeBarLeavesTheMiddleNodeDarkOnTheSecondLevelOfAGroup) {
  Play(0);
  LevelBarUI& bar = Bar();
  // Cleared so that a sprite found on the node afterwards could only come from Initialize.
  bar.middleLevelImage->SetSprite(nullptr);
  bar.isHomeLevelBarUI = true;
  // Counted from zero this is level 5, the second of 4, 5, 6. During play the middle node would be
  // lit here, as in the case with 1 won above.
  bar.levelIndex = 4;
  bar.Initialize();
  EXPECT_EQ(bar.leftLevelImage->sprite(), bar.activeLevelSprite);
  EXPECT_EQ(bar.middleLevelImage->sprite(), nullptr);
  EXPECT_EQ(TextOf(bar.leftLevelTxt.get()), "4");
}

TEST_F(HudTest, EachBoughtBasketFillsTheActiveSegmentByItsShareOfTheLevel) {
  Play(0);
  const float baskets = static_cast<float>(Baskets().size());
  // With a single basket one purchase would fill the whole segment, and a fill by share could not
  // be told from a full one.
  ASSERT_GT(baskets, 1);
  // Each call of this hook stands for one bought basket; the fill then takes a moment to reach its
  // new amount.
  Hooks().hud.refreshLevelBar();
  driver.RunFor(0.6f);
  EXPECT_NEAR(Bar().leftBarFill->fillAmount(), 1 / baskets, 1e-4f);

  Play(2);
  Hooks().hud.refreshLevelBar();
  driver.RunFor(0.6f);
  // Both segments are already full at this point, so the purchase must not count towards either.
  EXPECT_EQ(Bar().levelProgress, 0) << "the third level of a group has no segment to fill";
}

TEST_F(HudTest, TheOrganizerButtonByWonLevelsAndPrice) {
  struct Case {
    int won;
    float currency;
    const char* shown;
    int price;
  };
  // The price follows the currency: 100 gives 30, while 3.2 gives 0, and a price of 0 turns the
  // paid offer into the rewarded one. The fifth won level brings the free use, and with 8 won the
  // ad is asked for although the price could be paid.
  const Case cases[] = {
      {4, 100, "", 0}, {5, 100, "free ", 30}, {8, 100, "rewarded ", 30}, {6, 3.2f, "rewarded ", 0}, {6, 100, "paid ", 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("won " + std::to_string(c.won) + ", currency " + std::to_string(c.currency));
    Play(c.won, c.currency);
    OrganizeMoneysButtonController& organizer = Organizer();
    EXPECT_EQ(Offered(organizer), c.shown);
    EXPECT_EQ(organizer.gameObject()->activeSelf(), c.won > 4);
    // With 4 won the whole organizer is switched off, so its price is left unchecked.
    if (c.won > 4) {
      EXPECT_EQ(organizer.currencyAmount, c.price);
    }
  }
}

TEST_F(HudTest, TheFirstFreeOrganizeLocksPlayUnderATappingHandUntilTaken) {
  Play(5, 100);
  // The level is held in the start state until the free use is taken; the tap below releases it to
  // idle.
  EXPECT_EQ(GamePlay().gameState, GameState::start);
  driver.RunFor(1.0f);
  TutorialUI& overlay = *Root().TutorialUI;
  ASSERT_TRUE(Shown(overlay.hand.get())) << "the hand taps on the free button";
  EXPECT_FALSE(Shown(overlay.bg.get()));

  Tap(Organizer().organizeFree.get());
  EXPECT_EQ(Offered(Organizer()), "rewarded ");
  EXPECT_EQ(GamePlay().gameState, GameState::idle);
  EXPECT_FALSE(Shown(overlay.hand.get()));
  EXPECT_TRUE(TutorialManager::Instance->CheckTutorialCompleted(TutorialType::OrganizeButton));

  // The finished lesson is remembered, so neither the lock nor the hand returns, while the free
  // offer depends on the won levels and is made again.
  Play(5, 100);
  EXPECT_EQ(Offered(Organizer()), "free ") << "a later visit still offers the free use";
  EXPECT_EQ(GamePlay().gameState, GameState::idle) << "without the hand";
}

TEST_F(HudTest, APaidOrganizeIsChargedEvenWhenTheLevelIsLeftThroughHome) {
  Play(6, 100);
  Tap(Organizer().organizeButtonWithCurrency.get());
  // The price of 30 comes off the level's own currency at the tap: 100 - 30 = 70.
  EXPECT_EQ(GamePlay().LevelCurrency(), 70);
  EXPECT_EQ(Offered(Organizer()), "rewarded ");
  Tap(Root().UIGamePlay->HomeButtonTransform.get());
  // Leaving through home writes the level's currency to storage, so the charge cannot be undone by
  // quitting.
  EXPECT_EQ(DataManager::Currency(), 70);
  EXPECT_EQ(ads->Count("IsInterstitialReady homeButton_inter"), 1);
  Step();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, GamePlayManager::kHomeScene);
}

TEST_F(HudTest, TheRewardedOrganizeAsksOnceUntilItsResultAndTidiesOnlyWhenGranted) {
  Play(8, 100);
  ads->rewardedReady = true;
  MoneyOrganizer& organizer = *MoneyOrganizer::Instance;
  const std::string placement = Halvork::AdPlacements::MoneyOrganizer;
  Tap(Organizer().organizeButtonRewarded.get());
  Tap(Organizer().organizeButtonRewarded.get());
  EXPECT_EQ(Asked(placement), 1) << "a second tap before the result asks nothing";
  // The skipped ad ends the open request, which is why the next tap may ask again and bring the
  // total to 2.
  ads->videoCancel.Invoke();
  // The lock serves here as the sign that tidying is under way.
  EXPECT_FALSE(organizer.buttonLock) << "a skipped ad tidies nothing";

  Tap(Organizer().organizeButtonRewarded.get());
  EXPECT_EQ(Asked(placement), 2);
  ads->videoSuccess.Invoke();
  EXPECT_TRUE(organizer.buttonLock) << "the granted ad tidies the table";
}

TEST_F(HudTest, AChallengeShowsItsModesCounterWhereTheRestartAndTheLevelBarWere) {
  struct Case {
    const char* what;
    // The challenge level played, none for a normal level.
    std::optional<std::size_t> challenge;
    bool moves, noChange;
  };
  const Case cases[] = {{"normal level", std::nullopt, false, false}, {"moves", 0, true, false}, {"no change", 1, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Wiped for each case, so that levels won and items unlocked by the one before do not change
    // what this one shows.
    platform::KeyValueStore::Default().DeleteAll();
    // The no-change baskets hold items the player owns.
    for (std::size_t i = 0; i < 5; ++i) root().AllItemList.at(i)->SetIsUnlock(true);
    // Declared outside the branch because the running challenge refers to it for the rest of the
    // case.
    AchievementLevel level;
    if (c.challenge) {
      level = *content().achievementLevels().at(*c.challenge);
      level.moveNumber = 10;
      level.starRange = {3, 2, 1};
      PlayChallenge(level);
      driver.RunFor(1.0f);
    } else {
      Play(4);
    }
    UIGamePlay& hud = *Root().UIGamePlay;
    const bool challenge = c.challenge.has_value();
    EXPECT_EQ(Shown(hud.ResetButtonTransform.get()), !challenge);
    EXPECT_EQ(Shown(hud.levelBarUI.get()), !challenge);
    EXPECT_TRUE(Shown(hud.HomeButtonTransform.get()));
    // Compares the equality itself with the flag, so a normal level also has to keep the two
    // buttons apart.
    EXPECT_EQ(hud.HomeButtonTransform->anchoredPosition() == hud.ResetButtonTransform->anchoredPosition(), challenge)
        << "home takes the restart's place";
    EXPECT_EQ(Shown(hud.achivementLevelMoveUI.get()), c.moves);
    EXPECT_EQ(Shown(hud.achivementLevelNoChangeUI.get()), c.noChange);
    // The counters and the level label under them never cover each other.
    const GamePlayAchievementNoChange& exact = *hud.GamePlayAchievementNoChange;
    // Holds the texts of both challenge modes; those not on show in the current case are skipped
    // in the loop below.
    const std::vector<const engine::Component*> texts = {
        hud.moveTxt.get(), hud.boughCountTxt.get(), exact.countdownText.get(), exact.tutorialText->GetComponent<engine::Text>(),
        engine::FindObjectOfType<UIGameStart>()->levelNoText.get()};
    // Brings the layout up to date first, because the rectangles read below could otherwise be
    // those from before the last change.
    engine::Canvas::ForceUpdateCanvases();
    for (std::size_t a = 0; a < texts.size(); ++a) {
      // Starts behind a, so each pair is compared once and no text with itself: five texts make
      // ten pairs.
      for (std::size_t b = a + 1; b < texts.size(); ++b) {
        if (!Shown(texts[a]) || !Shown(texts[b])) continue;
        EXPECT_FALSE(ScreenRect(*texts[a]).Overlaps(ScreenRect(*texts[b])))
            << texts[a]->gameObject()->name() << " covers " << texts[b]->gameObject()->name();
      }
    }
    if (c.moves) {
      EXPECT_EQ(TextOf(hud.moveTxt.get()), "10 Moves Left");
      // An empty table leaves the piece dropped next as the only one, so exactly one move is
      // spent, 10 to 9, however little the piece is worth.
      ClearTable();
      Drop(LooseMoney(0.01f), Basket(0));
      EXPECT_EQ(TextOf(hud.moveTxt.get()), "9 Moves Left");
    }
    if (c.noChange) {
      const std::vector<engine::Ref<engine::Image>>& stars = hud.GamePlayAchievementNoChange->stars;
      Basket(0).price->PurchaseButtonClick();
      ASSERT_TRUE(RunUntilDealt());
      // Gives the star's fill time to finish before it is read.
      driver.RunFor(1.1f);
      EXPECT_EQ(TextOf(hud.boughCountTxt.get()), "1 Bought");
      // The ranges are listed from the highest down, 3, 2, 1, so the first star fills at the last
      // entry, one basket, and the second star at two.
      EXPECT_EQ((std::vector<float>{stars[0]->fillAmount(), stars[1]->fillAmount(), stars[2]->fillAmount()}),
                (std::vector<float>{1, 0, 0}))
          << "one basket reaches the first star";
      Basket(1).price->PurchaseButtonClick();
      ASSERT_TRUE(RunUntilDealt());
      driver.RunFor(1.1f);
      EXPECT_EQ(TextOf(hud.boughCountTxt.get()), "2 Bought");
      EXPECT_FLOAT_EQ(stars[1]->fillAmount(), 1);
    }
  }
}

TEST_F(HudTest, TheHudGivesWayToTheLevelEndAtOnceAndToTheChallengeEndAfterTwoSeconds) {
  Play(0);
  ASSERT_TRUE(Shown(Root().UIGamePlay.get()));
  ASSERT_TRUE(Shown(Root().CurrencyCanvas.get()));
  EXPECT_FALSE(Shown(Root().UIGameEnd.get()));
  // No time passes between this call and the checks, so the change of panels has to happen inside
  // it.
  GamePlay().LevelFailed();
  EXPECT_FALSE(Shown(Root().UIGamePlay.get()));
  EXPECT_TRUE(Shown(Root().UIGameEnd.get()));

  Play(0);
  const UIAchievementEnd& challengeEnd = *Root().UIAchievementEnd;
  // Set by hand on a normal level, which is enough to send its completion to the challenge end.
  AchievementManager::Instance->isAchievementLevel = true;
  GamePlay().LevelCompleted();
  EXPECT_FALSE(Shown(Root().UIGameEnd.get()));
  // This check at 1.9 s and the next at 2.1 s enclose the two-second delay from both sides.
  driver.RunFor(1.9f);
  EXPECT_FALSE(Shown(challengeEnd.AchievementFailUI.get()));
  driver.RunFor(0.2f);
  EXPECT_TRUE(Shown(challengeEnd.AchievementFailUI.get())) << "no stars: the fail side opens";
  // Puts back the flag set by hand, so that no level started later is taken for a challenge.
  AchievementManager::Instance->isAchievementLevel = false;
}

TEST_F(HudTest, RestartAsksForItsInterstitialWithoutWaitingAndPlaysTheLevelAgain) {
  Play(0);
  const int plays = DataManager::PlayerPlayCount();
  Tap(Root().UIGamePlay->ResetButtonTransform.get());
  EXPECT_EQ(ads->Count("IsInterstitialReady restart_level_inter"), 1);
  // Checked before the next frame: the play is counted within the tap, while the scene is checked
  // after a step.
  EXPECT_EQ(DataManager::PlayerPlayCount(), plays + 1);
  Step();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, GamePlayManager::kGameScene);
}

TEST_F(HudTest, TheCurrencyCounterFollowsWhicheverCurrencyWasWrittenLast) {
  DataManager::SetCurrency(12);
  Play(0, 12);
  const UICurrency& counter = *Root().CurrencyCanvas;
  EXPECT_EQ(TextOf(counter.currencyTxt.get()), Calculator::MoneyTextForUI(12));
  // The counter is read straight after each write, with no frame in between, so the write itself
  // has to refresh the label.
  GamePlay().SetLevelCurrency(40.5f);
  EXPECT_EQ(TextOf(counter.currencyTxt.get()), Calculator::MoneyTextForUI(40.5f));
  DataManager::SetCurrency(7);
  EXPECT_EQ(TextOf(counter.currencyTxt.get()), Calculator::MoneyTextForUI(7));
}

TEST_F(HudTest, ACollectedPieceIsCreditedToTheLevelShownByTheCounterAndFliesIntoItsIcon) {
  Play(0, 30);
  const UICurrency& counter = *Root().CurrencyCanvas;
  // Passes a screen position, the piece to copy and its worth. The amount is credited at once, 30
  // + 20 = 50, while the copy is still on its way.
  Hooks().hud.currencyFlow({0.25f, 0.5f, 3.0f}, engine::Template(Money::kFlyingBill), 20);
  EXPECT_FLOAT_EQ(GamePlay().LevelCurrency(), 50);
  EXPECT_EQ(TextOf(counter.currencyTxt.get()), Calculator::MoneyTextForUI(50));
  EXPECT_NE(counter.CurrencyIcon->Find("FlyingBill"), nullptr) << "the copy flies inside the icon";
  driver.RunFor(0.6f);
  EXPECT_EQ(counter.CurrencyIcon->Find("FlyingBill"), nullptr) << "and is gone when it arrives";
}

}  // namespace
