/*
 * Walks a won level through its end sequence: the bank takes the table's money, the piggy panel
 * offers a top-up, a full bank is cracked, its money can be multiplied, and the ranking or the
 * gift box leads on. Win ends the level with pieces of the given values on the table; the tests
 * then wait for each panel and answer it with a tap or an ad result. The bank is full at progress
 * 4; below that the piggy panel leads to the gift box without a crack. Level number, progress and
 * banked money are stored before StartChainLevel, so that the level starts with them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/tween/tweens.h"
#include "game/baskets/item_manager.h"
#include "game/baskets/vip_bucket.h"
#include "game/money/calculator.h"
#include "game/money/money_area.h"
#include "game/services/ad_placements.h"
#include "tests/game/support/chain_fixture.h"

namespace {

namespace Placements = Halvork::AdPlacements;

class LevelEndChainTest : public game_testing::ChainTest {};

TEST_F(LevelEndChainTest, AFirstFillIsToppedUpForFreeCrackedAndLedThroughMoneyRankingAndGiftBoxHome) {
  StartChainLevel();
  // Guards the setup: the free top-up and the double step of progress belong to the first fill
  // alone.
  ASSERT_TRUE(DataManager::FirstPiggyBankFill());
  Win({20, 5});
  ASSERT_TRUE(RunUntilShown(&PiggyPanel())) << "the bank swallows the table and the piggy panel opens";
  EXPECT_FLOAT_EQ(GamePlay().moneyInPiggyCurrent, 25);
  EXPECT_FLOAT_EQ(GamePlay().piggyBankProgressCurrent, 2) << "a first fill is half the bank";
  EXPECT_FLOAT_EQ(DataManager::LastCollectedMoney(), 25);
  EXPECT_TRUE(Table().endMoneys.size() == 2);
  driver.RunFor(1.5f);
  // Progress 2 of 4, shown as a percentage.
  EXPECT_EQ(TextOf(Display().percantageText.get()), "%50");
  EXPECT_TRUE(Shown(PiggyPanel().piggyRewardFreeButton.get()));
  EXPECT_FALSE(Shown(PiggyPanel().piggyRewardButton.get()));
  EXPECT_FALSE(Shown(PiggyPanel().piggyNoThanksButton.get())) << "a first fill offers no decline";

  // Repeats what the first fill brought: money 25 + 25 = 50 and progress 2 + 2 = 4. That is full,
  // so the panel closes and the bank can be cracked.
  Tap(PiggyPanel().piggyRewardFreeButton.get());
  EXPECT_FLOAT_EQ(GamePlay().moneyInPiggyCurrent, 50) << "the level's money once more";
  EXPECT_FLOAT_EQ(GamePlay().piggyBankProgressCurrent, 4);
  driver.RunFor(1.0f);
  EXPECT_FALSE(Shown(&PiggyPanel()));
  EXPECT_TRUE(Bank().canCrack);
  EXPECT_TRUE(Shown(Display().crackHand.get()));

  CrackBank();
  EXPECT_FLOAT_EQ(GamePlay().piggyBankProgressCurrent, 0);
  EXPECT_FALSE(Shown(Display().crackHand.get()));
  ASSERT_TRUE(RunUntilShown(&MoneyPanel()));
  // Adds up the values instead of counting pieces, since what matters is that the burst is worth
  // the 50 in the bank.
  float burst = 0;
  for (const auto& piece : Table().endMoneys) burst += piece->baseValue;
  EXPECT_FLOAT_EQ(burst, 50) << "the bank's money bursts onto the table";
  EXPECT_TRUE(Shown(MoneyPanel().moneyFreeRewardButton.get()));
  driver.RunFor(1.5f);
  EXPECT_FALSE(Shown(MoneyPanel().moneyNoThanksButton.get()));

  const float before = GamePlay().LevelCurrency();
  Tap(MoneyPanel().moneyFreeRewardButton.get());
  // Read after the tap, because the tap settles which zone of the bar counts. The smallest zone
  // doubles, so 50 gives at least 100.
  const float claim = MoneyPanel().multiplierBar->ClaimMoney;
  EXPECT_GE(claim, 100) << "every zone at least doubles";
  ASSERT_TRUE(RunUntilShown(&Ranking())) << "the table is collected and the ranking opens";
  EXPECT_EQ(TextOf(MoneyPanel().endMoneyTxt.get()), "$" + Calculator::MoneyTextForUI(claim));
  // Compared with a tolerance because the claim arrives as the sum of many float amounts.
  EXPECT_NEAR(GamePlay().LevelCurrency() - before, claim, 0.01f);
  EXPECT_FLOAT_EQ(GamePlay().moneyInPiggyCurrent, 0);

  ASSERT_TRUE(RunUntilShown(Ranking().Continuebutton->gameObject(), 5.0f));
  Tap(Ranking().Continuebutton.get());
  ASSERT_TRUE(Shown(&GiftPanel()));
  ASSERT_TRUE(RunUntilShown(GiftPanel().giftBoxContinueAfterClaimButton, 3.0f));
  Tap(GiftPanel().giftBoxContinueAfterClaimButton.get());
  EXPECT_EQ(ads->Count("IsInterstitialReady interstitial"), 1) << "no rewarded ad on the gift box";
  EXPECT_EQ(Asked(Placements::PiggyFill), 0);
  EXPECT_EQ(DataManager::CurrentLevel(), 1);
  // The emptied bank is also what gets stored, so the next level starts without money or progress
  // in it.
  EXPECT_FLOAT_EQ(DataManager::MoneyInPiggy(), 0);
  EXPECT_FLOAT_EQ(DataManager::PiggyBankProgress(), 0);
  EXPECT_NEAR(DataManager::Currency(), GamePlay().LevelCurrency(), 0.01f);
  EXPECT_TRUE(WentHome());
}

TEST_F(LevelEndChainTest, AnEmptyTableOpensThePiggyPanelWithOnlyContinueAndNoFill) {
  StartChainLevel();
  Win({});
  ASSERT_TRUE(RunUntilShown(&PiggyPanel()));
  driver.RunFor(1.5f);
  EXPECT_TRUE(Shown(PiggyPanel().piggyContinueButton.get()));
  // With nothing collected there is nothing to multiply, so neither top-up button nor the decline
  // may be offered.
  for (const auto& hidden : {PiggyPanel().piggyRewardButton, PiggyPanel().piggyRewardFreeButton, PiggyPanel().piggyNoThanksButton}) {
    EXPECT_FALSE(Shown(hidden.get())) << hidden->name();
  }
  // A win without money adds no step of progress either.
  EXPECT_FLOAT_EQ(GamePlay().piggyBankProgressCurrent, 0);
  Tap(PiggyPanel().piggyContinueButton.get());
  EXPECT_TRUE(Shown(&GiftPanel()));
  EXPECT_FALSE(Shown(&PiggyPanel()));
}

TEST_F(LevelEndChainTest, ABankThatBecomesFullIsCrackableAtOnceAndItsMoneyCanBeDeclined) {
  DataManager::SetCurrentLevel(5);
  // One ordinary fill adds a single step, so 3 + 1 = 4 makes the bank full, and the money becomes
  // 40 + 10 = 50.
  DataManager::SetPiggyBankProgress(3);
  DataManager::SetMoneyInPiggy(40);
  StartChainLevel();
  Win({10});
  ASSERT_TRUE(driver.RunUntil([this] { return Bank().canCrack; }, 20.0f));
  EXPECT_FALSE(Shown(&PiggyPanel())) << "a full bank skips the piggy panel";
  EXPECT_FLOAT_EQ(GamePlay().moneyInPiggyCurrent, 50);

  CrackBank();
  // CrackBank has already used up the taps the bank needs, so this one must have no further
  // effect.
  Bank().CrackTap();
  EXPECT_FALSE(Bank().canCrack) << "a fourth tap only stops the taps";
  ASSERT_TRUE(RunUntilShown(&MoneyPanel()));
  EXPECT_TRUE(Shown(MoneyPanel().moneyAdRewardButton.get()));
  EXPECT_FALSE(Shown(MoneyPanel().moneyNoThanksButton.get()));
  // Hidden right after the panel opens, then awaited for at most 1.7 s.
  ASSERT_TRUE(RunUntilShown(MoneyPanel().moneyNoThanksButton, 1.7f)) << "the decline shows a second later";
  const float before = GamePlay().LevelCurrency();
  Tap(MoneyPanel().moneyNoThanksButton.get());
  ASSERT_TRUE(RunUntilShown(&Ranking()));
  EXPECT_NEAR(GamePlay().LevelCurrency() - before, 50, 0.01f) << "the bank's money as it is";
  EXPECT_EQ(Asked(Placements::LuckyChard), 0);
}

TEST_F(LevelEndChainTest, TheMoneyMultiplierIsAskedOnceAndItsFailureCollectsTheMoneyAsItIs) {
  struct Case {
    const char* what;
    std::function<void(game_testing::ScriptedAdsFacade&)> answer;
    bool multiplied;
  };
  const Case cases[] = {
      {"success", [](auto& ads) { ads.videoSuccess.Invoke(); }, true},
      {"skip", [](auto& ads) { ads.videoCancel.Invoke(); }, false},
      {"failure", [](auto& ads) { ads.videoFail.Invoke(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataManager::SetCurrentLevel(5);
    DataManager::SetPiggyBankProgress(3);
    // Empties the bank's money for each case, so it holds just the 20 from the table and the gains
    // can be compared.
    DataManager::SetMoneyInPiggy(0);
    StartChainLevel();
    Win({20});
    ASSERT_TRUE(driver.RunUntil([this] { return Bank().canCrack; }, 20.0f));
    CrackBank();
    ASSERT_TRUE(RunUntilShown(&MoneyPanel()));
    const float before = GamePlay().LevelCurrency();
    Tap(MoneyPanel().moneyAdRewardButton.get());
    Tap(MoneyPanel().moneyAdRewardButton.get());
    EXPECT_EQ(Asked(Placements::LuckyChard), 1) << "a second tap asks nothing while the first is open";
    c.answer(*ads);
    // Longer than the second after which the decline would appear; once the offer has been tapped
    // it has to stay away.
    driver.RunFor(1.5f);
    EXPECT_FALSE(Shown(MoneyPanel().moneyNoThanksButton.get()));
    ASSERT_TRUE(RunUntilShown(&Ranking()));
    const float gained = GamePlay().LevelCurrency() - before;
    // With 20 in the bank a granted ad brings at least 40, as the smallest zone doubles; a skipped
    // or failed one brings the plain 20.
    if (c.multiplied) {
      EXPECT_NEAR(gained, MoneyPanel().multiplierBar->ClaimMoney, 0.01f);
      EXPECT_GE(gained, 40);
    } else {
      EXPECT_NEAR(gained, 20, 0.01f);
    }
    // Starts the next case with an empty record, so that its count of requests is again 1 and not
    // 2.
    ads->calls.clear();
  }
}

TEST_F(LevelEndChainTest, ThePiggyTopUpTriplesTheLevelsMoneyOrLeadsOnWithout) {
  struct Case {
    const char* what;
    std::function<void()> act;
    float money, progress;
    int asked;
  };
  // The table's 10 + 5 = 15 is banked in all four cases, making 30 + 15 = 45 with one step of
  // progress. A watched ad adds twice 15 more, for 75, and two more steps, for 3. Without an ad
  // ready nothing is asked and the sequence goes on as after a decline.
  const Case cases[] = {
      {"success",
       [this] {
         Tap(PiggyPanel().piggyRewardButton.get());
         Tap(PiggyPanel().piggyRewardButton.get());
         ads->videoSuccess.Invoke();
       },
       30 + 3 * 15, 3, 1},
      {"skip", [this] { Tap(PiggyPanel().piggyRewardButton.get()); ads->videoCancel.Invoke(); }, 30 + 15, 1, 1},
      {"no ad", [this] { ads->rewardedReady = false; Tap(PiggyPanel().piggyRewardButton.get()); }, 30 + 15, 1, 0},
      {"decline", [this] {
         ASSERT_TRUE(RunUntilShown(PiggyPanel().piggyNoThanksButton, 1.7f));
         Tap(PiggyPanel().piggyNoThanksButton.get());
       }, 30 + 15, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataManager::SetCurrentLevel(3);
    DataManager::SetPiggyBankProgress(0);
    DataManager::SetMoneyInPiggy(30);
    StartChainLevel();
    Win({10, 5});
    ASSERT_TRUE(RunUntilShown(&PiggyPanel()));
    // An ordinary fill, unlike the first one, is worth a single step.
    EXPECT_FLOAT_EQ(GamePlay().piggyBankProgressCurrent, 1);
    EXPECT_TRUE(Shown(PiggyPanel().piggyRewardButton.get()));
    c.act();
    EXPECT_EQ(Asked(Placements::PiggyFill), c.asked) << "a second tap asks nothing while the first is open";
    // Even the topped-up progress of 3 stays below 4, so the crack is left out in all the cases.
    ASSERT_TRUE(RunUntilShown(&GiftPanel(), 2.0f)) << "a bank still below full leads to the gift box";
    EXPECT_FLOAT_EQ(GamePlay().moneyInPiggyCurrent, c.money);
    EXPECT_FLOAT_EQ(GamePlay().piggyBankProgressCurrent, c.progress);
    ads->calls.clear();
  }
}

TEST_F(LevelEndChainTest, AClaimFromAStoppedBarDealsNoNegativeMoney) {
  DataManager::SetCurrentLevel(5);
  StartChainLevel();
  ClearTable();
  // Fills the bank by hand and opens the money panel directly, without a win or a crack before it.
  GamePlay().moneyInPiggyCurrent = 20;
  End().InitializeMoneyUI();
  Step(2);
  // Claims on the bar itself first, so the bar has already stopped when the panel's own button is
  // tapped.
  MoneyPanel().multiplierBar->ClaimButton();
  ASSERT_TRUE(RunUntilShown(MoneyPanel().moneyAdRewardButton, 1.0f));
  Tap(MoneyPanel().moneyAdRewardButton.get());
  ads->videoSuccess.Invoke();
  driver.RunFor(1.0f);
  EXPECT_EQ(TextOf(MoneyPanel().endMoneyTxt.get()), "$0") << "the count-up ends at once below its start";
  EXPECT_TRUE(Table().endMoneys.empty()) << "nothing is dealt";
  // Nothing may have been logged as an error on the way, so the quiet end is not the result of a
  // caught failure.
  EXPECT_EQ(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), 0);
}

// Returns the first match from the catalogue. It throws when there is none, so the test fails with
// a clear reason instead of going on without an item.
const Item& GoldenItem(const LevelParent& root) {
  for (const auto& item : root.AllItemList) {
    if (item->IsGoldenBoxItem) return *item;
  }
  throw std::runtime_error("no golden-box item in the catalogue");
}

TEST_F(LevelEndChainTest, TheVipBoxIsOfferedFirstAndOwnedOnlyWhenOpened) {
  enum class Answer { Watched, Declined, Failed };
  struct Case {
    const char* what;
    Answer answer;
    bool open;
  };
  for (const Case& c : {Case{"opened", Answer::Watched, true}, Case{"declined", Answer::Declined, false},
                        Case{"ad failed", Answer::Failed, false}}) {
    SCOPED_TRACE(c.what);
    const Item& golden = GoldenItem(root());
    // Starts from the opposite of the expected result, so the check at the end proves that
    // ownership was really written: a box left closed has to take the item away again.
    golden.SetIsUnlock(!c.open);
    // Keeps the bank well below full, so the piggy panel opens after the box instead of the crack.
    DataManager::SetPiggyBankProgress(0);
    StartChainLevel();
    Bucket& basket = Basket(0);
    // Putting the golden item into a basket is what turns that basket into the VIP box.
    ItemManager::Instance->SetBucket(basket, golden, basket.myItemModel->gameObject());
    ASSERT_TRUE(ItemManager::Instance->IsVip);
    auto* box = ItemManager::Instance->VipBucket->GetComponent<VipBucket>();
    // Kept for the check that an unopened box returns to where it stood.
    const glm::vec3 home = box->transform()->position();
    engine::GameObject* other = engine::GameObject::Create("SomethingElseMoving");
    Win({5});
    ASSERT_TRUE(RunUntilShown(&VipPanel(), 3.0f));
    EXPECT_NEAR(glm::length(box->transform()->position() - MoneyArea::Instance->VipBucketPos->position()), 0.0f, 0.01f);
    EXPECT_TRUE(Shown(MoneyArea::Instance->VipBucketPlane.get()));
    EXPECT_FALSE(Shown(&PiggyPanel()));
    if (c.answer != Answer::Declined) {
      Tap(VipPanel().RewardButton.get());
      Tap(VipPanel().RewardButton.get());
      EXPECT_EQ(Asked(Placements::VipBucketOpen), 1);
      c.answer == Answer::Watched ? ads->videoSuccess.Invoke() : ads->videoFail.Invoke();
    } else {
      ASSERT_TRUE(RunUntilShown(VipPanel().NoThanksButton, 1.7f));
      // An unrelated tween of about 2 units a second. If declining stopped all tweens, this object
      // would stay close to its start and miss the 0.5 checked below.
      engine::Tweens::MoveAxis(other->transform(), engine::Axis::X, 10.0f, 5.0f).WithEase(engine::Ease::Linear);
      Tap(VipPanel().NoThanksButton.get());
    }
    EXPECT_FALSE(Shown(&VipPanel()));
    EXPECT_EQ(box->isBucketOpened, c.open);
    ASSERT_TRUE(RunUntilShown(&PiggyPanel())) << "the table's end sequence follows either way";
    EXPECT_FALSE(Shown(MoneyArea::Instance->VipBucketPlane.get()));
    if (!c.open) {
      EXPECT_NEAR(glm::length(box->transform()->position() - home), 0.0f, 0.01f) << "the box went back";
    }
    if (c.answer == Answer::Declined) {
      EXPECT_GT(other->transform()->position().x, 0.5f) << "declining stops only the box's tweens";
    }
    // The level is left before ownership is read, so the check covers what is kept after the
    // level.
    GamePlay().LoadMainMenu(true);
    EXPECT_EQ(golden.IsUnlock(), c.open);
    ads->calls.clear();
  }
}

}  // namespace
