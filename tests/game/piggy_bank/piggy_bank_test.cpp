/*
 * These tests cover the piggy bank from the pieces that fall in to the display that shows them and
 * the steps that fill it up. The bank swallows money the table lists and adds it to the amount in
 * the piggy and to the last collected money. The display moves its bar and counts its text up over
 * several frames, so tests step the level before reading the final values. Rounding and step sizes
 * are checked first, without a level.
 */
#include <gtest/gtest.h>

#include "game/money/reward.h"
#include "game/piggy_bank/piggy_bank.h"
#include "game/piggy_bank/piggy_bank_ui.h"
#include "tests/game/support/chain_fixture.h"

namespace {

TEST(PiggyBankRounding, PercentagesAndCountUpsRoundHalvesToEven) {
  struct Case {
    float share;
    int percent;
  };
  // A share of 0.125 is 12.5 percent and goes down to 12, while 0.375 is 37.5 and goes up to 38: a
  // half goes to the even neighbour. Shares above one are capped at 100.
  for (const Case& c : {Case{0.5f, 50}, Case{0.125f, 12}, Case{0.375f, 38}, Case{1.3f, 100}, Case{0.0f, 0}, Case{0.666f, 67}}) {
    EXPECT_EQ(PiggyBankUI::Percentage(c.share), c.percent) << c.share;
  }
  EXPECT_EQ(PiggyBankUI::PercentageText(50), "%50");
  // 2.125 and 2.375 are exact in binary, so they are true halves of a cent and test the tie rule
  // itself.
  EXPECT_FLOAT_EQ(PiggyBankUI::CentsHalfEven(2.125f), 2.12f);
  EXPECT_FLOAT_EQ(PiggyBankUI::CentsHalfEven(2.375f), 2.38f);
  EXPECT_FLOAT_EQ(PiggyBankUI::CentsHalfEven(7.0f), 7.0f);
}

TEST(PiggyBankRounding, TheCountUpMovesAFiftiethOfTheGainAndNeverLessThanACent) {
  // A gain of 50 moves by 2 a step. At that ratio a gain of 0.2 would move by 0.008, so it is
  // raised to one cent, as is a gain of zero.
  EXPECT_FLOAT_EQ(PiggyBankUI::CountUpStep(10, 60), 2);
  EXPECT_FLOAT_EQ(PiggyBankUI::CountUpStep(10, 10.2f), 0.01f);
  EXPECT_FLOAT_EQ(PiggyBankUI::CountUpStep(10, 10), 0.01f);
}

class PiggyBankTest : public game_testing::ChainTest {
 protected:
  void SetUp() override { StartChainLevel(); }
};

TEST_F(PiggyBankTest, TheBarParksItsBalloonAtTheLimitsAndShowsAtMostAHundred) {
  ShowDisplay();
  Step();
  Display().UpdateSliderGivenValue(1.3f);
  driver.RunFor(0.6f);
  EXPECT_EQ(TextOf(Display().percantageText.get()), "%100");
  EXPECT_FLOAT_EQ(Display().Baloon->anchoredPosition().x, Display().BaloonLimitMax);
  EXPECT_NEAR(Display().piggyBankSliderFill->fillAmount(), 1.0f, 1e-4f);
  Display().UpdateSliderGivenValue(-0.2f);
  driver.RunFor(0.6f);
  EXPECT_FLOAT_EQ(Display().Baloon->anchoredPosition().x, Display().BaloonLimitXMin);
}

TEST_F(PiggyBankTest, TheMoneyTextCountsUpFrameByFrameToTheNewValue) {
  ShowDisplay();
  Step();
  GamePlay().moneyInPiggyCurrent = 10;
  Display().oldMoneyInPiggyBankValue = 10;
  // The argument is the gain, so the count runs from 10 to 60. The first step of 2 happens inside
  // the call, which is why the text reads 12 before any frame passes.
  Display().UpdateMoneyInPiggyBankValue(50);
  EXPECT_EQ(TextOf(Display().moneyAmountTxt.get()), "12");
  Step();
  EXPECT_EQ(TextOf(Display().moneyAmountTxt.get()), "14");
  // Thirty frames are more than the 23 steps left from 14, so this also checks that the count
  // stops at 60.
  Step(30);
  EXPECT_EQ(TextOf(Display().moneyAmountTxt.get()), "60");
  EXPECT_FLOAT_EQ(GamePlay().moneyInPiggyCurrent, 60);
}

TEST_F(PiggyBankTest, OnlyTheTablesListedBillsAndCoinsGoIn) {
  ClearTable();
  Bank().enterLock = false;
  Money& listed = LooseMoney(20);
  engine::GameObject* unlisted = ObjectPooler::SharedInstance->GetPooledObject(5);
  unlisted->SetActive(true);
  // A pickup that carries money, even when listed, and a percentage coupon never count.
  engine::GameObject* gold = engine::Instantiate(engine::Template("Models/Inventory/GoldBar"), nullptr);
  Table().endMoneys.push_back(gold->GetComponent<Money>());
  engine::GameObject* coupon = engine::Instantiate(engine::Template("Models/Coupons/TwentyFivePercent"), nullptr);
  for (engine::GameObject* piece : {listed.gameObject(), unlisted, gold, coupon}) {
    // The trigger is called directly, so neither physics nor the order of falling affects what is
    // accepted.
    Bank().OnTriggerEnter(piece->GetComponent<engine::Collider>());
  }
  EXPECT_TRUE(gold->activeSelf());
  EXPECT_TRUE(coupon->activeSelf());
  EXPECT_FALSE(listed.gameObject()->activeSelf()) << "a listed bill is swallowed";
  EXPECT_TRUE(unlisted->activeSelf()) << "a piece the table does not list is not";
  EXPECT_FLOAT_EQ(GamePlay().moneyInPiggyCurrent, 20);
  EXPECT_FLOAT_EQ(DataManager::LastCollectedMoney(), 20);
}

TEST_F(PiggyBankTest, TheFakeSlideWalksInEqualPartsAndSurvivesAnEmptyList) {
  ClearTable();
  ShowDisplay();
  Step();
  Display().FakeSlide();
  driver.RunFor(0.6f);
  EXPECT_EQ(TextOf(Display().percantageText.get()), "%50") << "a first fill walks to half";
  for (int i = 0; i < 4; ++i) LooseMoney(1, kTableSpot + glm::vec3(0.3f * static_cast<float>(i), 0.0f, 0.0f));
  // Four pieces split the first half of the bar, so each is worth 50 / 4 = 12.5 percent, which
  // shows as 12.
  Display().fakeSlideIndex = 1;
  Display().FakeSlide();
  driver.RunFor(0.6f);
  EXPECT_EQ(TextOf(Display().percantageText.get()), "%12") << "one of four pieces: an eighth, halves to even";
}

TEST_F(PiggyBankTest, FillStepsOpenThePanelBelowFullAndCrackAtFull) {
  struct Case {
    bool firstFill;
    float progress, after;
    bool crackable;
  };
  // The first fill adds two steps and later ones add one. Going from 2 to 3 still opens the panel,
  // while reaching 4 makes the bank crackable instead.
  for (const Case& c : {Case{true, 0, 2, false}, Case{false, 2, 3, false}, Case{false, 3, 4, true}}) {
    SCOPED_TRACE(c.progress);
    DataManager::SetFirstPiggyBankFill(c.firstFill);
    GamePlay().piggyBankProgressCurrent = c.progress;
    // The cases share one level, so the crack flag and the panel are reset, or a result could
    // carry over from the case before.
    Bank().canCrack = false;
    End().EndPiggyUI->gameObject()->SetActive(false);
    Bank().CheckPiggyFullness();
    EXPECT_FLOAT_EQ(GamePlay().piggyBankProgressCurrent, c.after);
    EXPECT_EQ(Bank().canCrack, c.crackable);
    EXPECT_EQ(Shown(End().EndPiggyUI.get()), !c.crackable);
  }
}

}  // namespace
