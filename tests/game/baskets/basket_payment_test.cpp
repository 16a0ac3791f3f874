/*
 * Drives one basket through payment on a running level and checks the paid sum, the price tag, the
 * change and the bought state. Each test begins on the one-basket level with a cleared table that
 * SetUp makes, sets a price, then drops pieces in, lifts them out or presses the buy button. The
 * paid sum and the price are checked right after a drop. The tag's count, the lid and the dealt
 * change take game time, so the tests run the driver until they show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/baskets/bucket_lid.h"
#include "game/money/calculator.h"
#include "game/money/coupon.h"
#include "game/money/reward.h"
#include "tests/game/support/level_fixture.h"

namespace {

// One basket, paid piece by piece through its trigger volume.
class BasketPaymentTest : public game_testing::LevelTest {
 protected:
  // Tests also call this by hand to start over within one test. The discount lasts 1 second here,
  // so the later runs of 1.1 seconds end just after it.
  void SetUp() override {
    StartLevel([](Level& level) {
      level.bucketSpawnAmount = 1;
      level.discountForAllItemsDurationTime = 1;
    });
    ClearTable();
  }

  // Looked up anew at each call, so it still names the current basket after a test has called
  // SetUp again.
  Bucket& basket() { return Basket(0); }

  // A coupon pickup thrown onto the table, listed as a table reward.
  Coupon& LooseCoupon(const char* name) {
    // glm::quat takes w first, so (1, 0, 0, 0) is no rotation.
    engine::GameObject* object = engine::Instantiate(engine::Template(name), nullptr, kTableSpot, glm::quat(1, 0, 0, 0));
    // Only because the coupon is listed here does an empty endRewards after a drop prove that the
    // basket took it off the table.
    Table().AddEndReward(object->GetComponent<Reward>());
    Step();
    return *object->GetComponent<Coupon>();
  }

  // Takes a copy, so the caller's list keeps its order. The tests care which pieces were dealt,
  // not in which order.
  static std::vector<float> Sorted(std::vector<float> values) {
    std::sort(values.begin(), values.end());
    return values;
  }

  std::string Tag() { return basket().price->priceTxt->text(); }
};

// Greedy means the largest piece that fits goes first: 20 paid for 7.5 leaves 12.5, dealt as 10,
// 1, 1 and 0.5, and 15 paid for 12.5 leaves 2.5, dealt as 1, 1 and 0.5.
TEST_F(BasketPaymentTest, APaymentThatCoversThePriceBuysTheBasketAndDealsTheChangeGreedily) {
  const struct {
    const char* what;
    float price;
    std::vector<float> pieces;
    std::vector<float> change;
  } cases[] = {
      {"exact", 10, {10}, {}},
      {"a cent over", 9.99f, {10}, {0.01f}},
      {"two pieces", 12.5f, {10, 5}, {0.5f, 1, 1}},
      {"overpaid", 7.5f, {20}, {0.5f, 1, 1, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new level for each case: otherwise the bought basket and the change of the case before
    // would still be on the table and be counted again.
    SetUp();
    SetPrice(basket(), c.price);
    for (const float value : c.pieces) Drop(LooseMoney(value), basket());
    EXPECT_TRUE(basket().isPurchased);
    EXPECT_EQ(GamePlay().gameState, GameState::idle);
    ASSERT_TRUE(RunUntilDealt());
    EXPECT_EQ(Sorted(ChangeValues(basket())), std::vector<float>{}) << "the pile is thrown and emptied";
    std::vector<float> dealt;
    for (const auto& money : Table().endMoneys) {
      dealt.push_back(money->baseValue);
      // Change has to land on the pickable layer, while the pieces that were paid in are marked
      // done and lose their tag below.
      EXPECT_EQ(money->gameObject()->layer(), MoneyBase::kPickableLayer);
    }
    EXPECT_EQ(Sorted(dealt), Sorted(c.change));
    for (const auto& piece : basket().moneyInsideItem) {
      EXPECT_TRUE(piece->isDone);
      EXPECT_EQ(piece->gameObject()->tag(), MoneyBase::kUntagged);
    }
    EXPECT_TRUE(basket().returnChangeLock);
    EXPECT_TRUE(BucketManager::Instance->IsAllPurchased);
  }
}

TEST_F(BasketPaymentTest, OverpaidTheTagCountsToTheChangeInGreenThenBackToZero) {
  SetPrice(basket(), 7.5f);
  Drop(LooseMoney(20), basket());
  // 20 less 7.5 is 12.5. This has to be seen before the wait for the deal, because dealing sends
  // the tag on to 0.
  ASSERT_TRUE(driver.RunUntil([this] { return Tag() == "+12.5"; }, 2.0f));
  EXPECT_EQ(basket().price->priceTxt->color(), PriceUI::kChangeColor);
  ASSERT_TRUE(RunUntilDealt());
  driver.RunFor(1.0f);
  EXPECT_EQ(Tag(), "0") << "the change was dealt: the tag counts up to 0";
  EXPECT_EQ(basket().price->priceTxt->color(), basket().price->startColor);
  EXPECT_EQ(basket().price->transform()->localScale(), glm::vec3(0.0f)) << "a tag at 0 closes";
}

// Floats near 300000 lie 0.03125 apart, so adding one cent rounds back to the same number, and a
// count moving by cents alone would never arrive.
TEST_F(BasketPaymentTest, ATagCountsToItsValueWithinItsStepsHoweverLargeThePrice) {
  SetPrice(basket(), 300000);
  basket().price->UpdateItemCost();
  // An exact comparison on purpose: the count must land on its target, not merely come near it.
  ASSERT_TRUE(driver.RunUntil([this] { return basket().price->oldValue == 300000; }, 2.0f));
  // A cent is less than a float step at this size: the rest moves by one step of the float.
  Drop(LooseMoney(0.05f), basket());
  EXPECT_TRUE(driver.RunUntil([this] { return GamePlay().gameState == GameState::end; }, 2.0f))
      << "the count down ended, and with nothing left to pay with the level is lost";
  // 299999.95 has no exact float, so the expected value comes from the calculator and not from a
  // literal.
  EXPECT_EQ(basket().price->oldValue, Calculator::CalculateDifference(300000, 0.05f));
}

// The round trip of one bill: 10 into a price of 20 leaves 10 to pay, and lifting it out must undo
// the paid sum, the basket's list, the link to the basket and the tag.
TEST_F(BasketPaymentTest, AShortPaymentCountsTheTagDownAndABillTakenOutPutsItBack) {
  SetPrice(basket(), 20);
  Money& ten = LooseMoney(10);
  Drop(ten, basket());
  EXPECT_TRUE(ten.isInside);
  EXPECT_EQ(ten.myBucket.get(), &basket());
  EXPECT_TRUE(Table().endMoneys.empty()) << "a piece in a basket is not loose";
  EXPECT_FALSE(basket().isPurchased);
  EXPECT_TRUE(driver.RunUntil([this] { return Tag() == "10"; }, 2.0f)) << "the tag starts at 1 and counts up to the rest";

  Lift(ten);
  EXPECT_FALSE(ten.isInside);
  EXPECT_FALSE(ten.myBucket);
  EXPECT_EQ(basket().payedValue, 0.0f);
  EXPECT_TRUE(basket().moneyInsideItem.empty());
  // Exactly one entry: a piece listed twice on the table would count twice as money still to pay
  // with.
  ASSERT_EQ(Table().endMoneys.size(), 1u);
  EXPECT_EQ(Table().endMoneys[0].get(), &ten);
  EXPECT_TRUE(driver.RunUntil([this] { return Tag() == "20"; }, 2.0f));
  driver.RunFor(0.3f);
  EXPECT_EQ(ten.transform()->localScale(), ten.firstScale) << "out of the basket it is full size again";
}

// The coupon halves what is left, not the full price: 10 less 5 paid is 5, half of it is 2.5, and
// the paid sum starts again from 0.
TEST_F(BasketPaymentTest, APercentageCouponFoldsThePaymentIntoANewPrice) {
  SetPrice(basket(), 10);
  Money& five = LooseMoney(5);
  Drop(five, basket());
  Coupon& coupon = LooseCoupon("Models/Inventory/CouponFifty");
  Drop(coupon, basket());
  EXPECT_FLOAT_EQ(basket().itemCost, 2.5f);
  EXPECT_EQ(basket().payedValue, 0.0f);
  EXPECT_TRUE(coupon.isDone) << "a coupon never leaves its basket";
  EXPECT_TRUE(Table().endRewards.empty());
  EXPECT_TRUE(basket().price->discountParent->activeSelf());
  EXPECT_TRUE(basket().price->isCouponUsed);

  Lift(five);
  // A negative paid sum is right here. The 5 was already folded into the 2.5, so taking it out
  // leaves 2.5 + 5 = 7.5 to pay.
  EXPECT_EQ(basket().payedValue, -5.0f);
  EXPECT_FLOAT_EQ(Calculator::CalculateDifference(basket().itemCost, basket().payedValue), 7.5f);
  EXPECT_TRUE(driver.RunUntil([this] { return Tag() == "7.5"; }, 2.0f));
}

// Unlike a percentage coupon, a fixed one adds to the paid sum: 5 towards 20 leaves the basket
// unbought.
TEST_F(BasketPaymentTest, AFixedCouponPaysItsValueAndCoveringTheRestBuysWithoutRefund) {
  SetPrice(basket(), 20);
  Drop(LooseCoupon("Models/Coupons/FiveDollars"), basket());
  EXPECT_EQ(basket().payedValue, 5.0f);
  EXPECT_FALSE(basket().isPurchased);

  SetUp();
  SetPrice(basket(), 3);
  Drop(LooseCoupon("Models/Coupons/FiveDollars"), basket());
  EXPECT_TRUE(basket().isPurchased);
  // The paid sum is held at the price of 3, so the 2 left over from the coupon never becomes
  // change.
  EXPECT_EQ(basket().payedValue, basket().itemCost);
  ASSERT_TRUE(RunUntilDealt());
  EXPECT_TRUE(Table().endMoneys.empty()) << "the coupon's surplus is not refunded";
}

// The event halves the rest, 10 less 5, to 2.5 and sets the paid sum to 0, keeping the 5 in
// payedValueBeforeDiscount. At its end both come back, and 5 of 10 is still too little to buy.
TEST_F(BasketPaymentTest, TheDiscountEventLowersTheRestAndRestoresThePriceAtItsEnd) {
  SetPrice(basket(), 10);
  Drop(LooseMoney(5), basket());
  BucketManager::Instance->StartDiscountAllItemsEvent(50);
  EXPECT_FLOAT_EQ(basket().itemCost, 2.5f);
  EXPECT_EQ(basket().payedValue, 0.0f);
  EXPECT_EQ(basket().payedValueBeforeDiscount, 5.0f);
  EXPECT_TRUE(basket().price->discountParent->activeSelf());
  driver.RunFor(1.1f);
  EXPECT_FALSE(BucketManager::Instance->isDiscountForAllItems);
  EXPECT_EQ(basket().itemCost, 10.0f);
  EXPECT_EQ(basket().payedValue, 5.0f);
  EXPECT_FALSE(basket().isPurchased);
  EXPECT_FALSE(basket().price->discountParent->activeSelf());
}

// The end of the event has to check for a purchase itself, since no piece is dropped at that
// moment. The restored 2.5 equals the coupon's half of the undiscounted rest, 10 less 5.
TEST_F(BasketPaymentTest, ABasketWhosePaymentCoversTheRestoredPriceIsBoughtWhenTheDiscountEnds) {
  SetPrice(basket(), 10);
  Drop(LooseMoney(5), basket());
  BucketManager::Instance->StartDiscountAllItemsEvent(50);
  // During the event a coupon folds the discounted price: 2.5 less half its rest is 1.25, and
  // the price the event's end restores is 2.5.
  Drop(LooseCoupon("Models/Inventory/CouponFifty"), basket());
  EXPECT_FLOAT_EQ(basket().itemCost, 1.25f);
  EXPECT_FALSE(basket().isPurchased);
  driver.RunFor(1.1f);
  EXPECT_FLOAT_EQ(basket().itemCost, 2.5f);
  EXPECT_EQ(basket().payedValue, 5.0f);
  EXPECT_TRUE(basket().isPurchased) << "5 paid covers the restored 2.5";
  ASSERT_TRUE(RunUntilDealt());
  std::vector<float> change;
  for (const auto& money : Table().endMoneys) change.push_back(money->baseValue);
  // 5 paid less the restored price of 2.5 gives 2.5 in change.
  EXPECT_EQ(Sorted(change), (std::vector<float>{0.5f, 1, 1}));
}

TEST_F(BasketPaymentTest, ABasketIsBoughtAndReturnsItsChangeOnce) {
  SetPrice(basket(), 4);
  Drop(LooseMoney(5), basket());
  ASSERT_TRUE(basket().isPurchased);
  // The second purchase, the button and the direct ReturnChange below must all do nothing on a
  // bought basket, or lids, purchases and change would be counted twice.
  basket().Purchased();
  basket().price->PurchaseButtonClick();
  EXPECT_EQ(BucketManager::Instance->ClosedLidsCount, 1);
  ASSERT_TRUE(driver.RunUntil([this] { return basket().returnChangeLock; }, 2.0f));
  basket().ReturnChange();
  ASSERT_TRUE(RunUntilDealt());
  // Leaves time for a second change to show up, if one had been started.
  driver.RunFor(3.0f);
  EXPECT_EQ(BucketManager::Instance->PurchasedBucketCount, 1);
  EXPECT_EQ(Table().endMoneys.size(), 1u) << "one change of 1";
}

TEST_F(BasketPaymentTest, TheBuyButtonPaysTheBasketInFullOnlyInPlay) {
  SetPrice(basket(), 30);
  GamePlay().ChangeGameState(GameState::start);
  basket().price->PurchaseButtonClick();
  EXPECT_FALSE(basket().isPurchased);
  GamePlay().ChangeGameState(GameState::idle);
  basket().price->PurchaseButtonClick();
  EXPECT_TRUE(basket().isPurchased);
  // The button sets the paid sum to the price without any piece, so the deal finishes with no
  // change due.
  EXPECT_EQ(basket().payedValue, 30.0f);
  EXPECT_TRUE(RunUntilDealt());
}

TEST_F(BasketPaymentTest, APieceDroppedOutsidePlayIsNotTakenInAndIsThrownBackOnceInPlay) {
  SetPrice(basket(), 20);
  GamePlay().ChangeGameState(GameState::start);
  Money& ten = LooseMoney(10);
  Drop(ten, basket());
  driver.RunFor(0.5f);
  EXPECT_FALSE(ten.isInside);
  EXPECT_EQ(basket().payedValue, 0.0f);
  EXPECT_GT(ten.transform()->position().z, 1.5f) << "not thrown back while play is locked";

  // Returning to play does not make the waiting piece a payment: it goes back to the table and the
  // paid sum stays 0.
  GamePlay().ChangeGameState(GameState::idle);
  driver.RunFor(2.0f);
  EXPECT_LT(ten.transform()->position().z, 0.0f) << "thrown back onto the money area";
  EXPECT_FALSE(ten.isInside);
  EXPECT_EQ(basket().payedValue, 0.0f);
}

TEST_F(BasketPaymentTest, TheLidClosesOverThePaidPiecesAndHidesThem) {
  SetPrice(basket(), 5);
  Money& five = LooseMoney(5);
  Drop(five, basket());
  ASSERT_TRUE(driver.RunUntil([this] { return basket().returnChangeLock; }, 2.0f));
  driver.RunFor(1.5f);
  const BucketLid& lid = *basket().bucketLid;
  EXPECT_TRUE(lid.boxLid->enabled());
  EXPECT_TRUE(lid.boughtStamp->activeSelf());
  EXPECT_FALSE(five.skinnedMeshRenderer->enabled());
  EXPECT_TRUE(five.gameObject()->activeSelf()) << "a hidden piece stays in use, not free for the pool";
  // Asks the pool for another 5: handing out the hidden one would pull a paid piece out of a
  // closed basket.
  EXPECT_NE(ObjectPooler::SharedInstance->GetPooledObject(5), five.gameObject());
}

}  // namespace
