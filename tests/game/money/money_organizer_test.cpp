/*
 * Checks how loose money and coupons on the table are tidied into stacks. Each test builds its own
 * row of stack points on the shared organizer, lays out pieces, presses the button through
 * OrganizeAllMoneys and reads the per-point counts, which are set at once. Positions are looked at
 * only after some time has run, because the pieces fly to their places. The same organizer stays
 * locked for a while after a press, so a second press in one test has to wait for the lock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "game/money/money_organizer.h"
#include "game/money/reward.h"
#include "tests/game/support/level_fixture.h"

namespace {

// An empty table and an organizer with `points` stack points 1 apart along x.
class MoneyOrganizerTest : public game_testing::LevelTest {
 protected:
  void SetUp() override {
    StartLevel();
    ClearTable();
  }

  // Replaces the list of points on the one shared instance, so a later call in the same test
  // changes what an earlier reference sees. Counts and units start at zero, and the point with
  // index i lies at x = i - 2.
  MoneyOrganizer& Organizer(int points) {
    MoneyOrganizer& organizer = *MoneyOrganizer::Instance;
    organizer.moneyPositions.clear();
    for (int i = 0; i < points; ++i) {
      engine::GameObject* point = engine::GameObject::Create("Point");
      point->transform()->SetPosition({-2.0f + static_cast<float>(i), 0.2f, -3.5f});
      organizer.moneyPositions.push_back({0.0f, point->transform(), 0});
    }
    return organizer;
  }

  static std::vector<int> Counts(const MoneyOrganizer& organizer) {
    std::vector<int> counts;
    for (const MoneyPositions& point : organizer.moneyPositions) counts.push_back(point.moneyAmountInPosition);
    return counts;
  }

  Reward& Coupon() {
    engine::GameObject* object =
        engine::Instantiate(engine::Template("Models/Coupons/TenPercent"), nullptr, kTableSpot, glm::quat(1, 0, 0, 0));
    Table().AddEndReward(object->GetComponent<Reward>());
    return *object->GetComponent<Reward>();
  }

  // Spreads `count` pieces of `value` across the table.
  void Pieces(float value, int count) {
    // Twelve places fit in a row; a thirteenth piece would lie on the spot of the first.
    for (int i = 0; i < count; ++i) LooseMoney(value, {-2.5f + 0.4f * static_cast<float>(i % 12), 0.3f, -1.5f});
  }
};

TEST_F(MoneyOrganizerTest, StacksTakeElevenPiecesOfOneValueInAscendingOrderAndCouponsTakeTheNextPoint) {
  MoneyOrganizer& organizer = Organizer(4);
  Pieces(5, 3);
  Pieces(1, 12);
  Reward& coupon = Coupon();
  organizer.OrganizeAllMoneys();
  // The fives are laid first but end up behind the ones, which shows the sorting. Eleven ones fill
  // point 0, the twelfth opens point 1, the three fives take point 2. The coupon goes to point 3
  // without being counted there.
  EXPECT_EQ(Counts(organizer), (std::vector<int>{11, 1, 3, 0}));
  driver.RunFor(0.5f);
  const glm::vec3 spot = organizer.moneyPositions[3].moneyTransform->position();
  EXPECT_NEAR(coupon.transform()->position().x, spot.x, 1e-3f);
  EXPECT_NEAR(coupon.transform()->position().z, spot.z, 1e-3f);
  int onFirst = 0;
  for (const auto& piece : Table().endMoneys) {
    // Only x is compared, with a tolerance of 0.05, since the points are 1 apart along x.
    if (piece->baseValue == 1 && std::abs(piece->transform()->position().x - -2.0f) < 0.05f) ++onFirst;
  }
  EXPECT_EQ(onFirst, 11);

  // Landed pieces stay on their stacks: the flight's speed does not carry them off.
  driver.RunFor(1.5f);
  for (const auto& piece : Table().endMoneys) {
    SCOPED_TRACE(piece->baseValue);
    const float x = piece->transform()->position().x;
    // The nearest of the three used points decides, so a piece may lie on any of them but not
    // between two.
    EXPECT_LT(std::min({std::abs(x - -2.0f), std::abs(x - -1.0f), std::abs(x - 0.0f)}), 0.15f);
  }
}

TEST_F(MoneyOrganizerTest, MoreValuesThanPointsWrapToTheFirstPointWhileItHasRoom) {
  MoneyOrganizer& organizer = Organizer(2);
  Pieces(1, 10);
  Pieces(5, 1);
  Pieces(10, 1);
  Pieces(20, 1);
  organizer.OrganizeAllMoneys();
  // 1s on point 0 (10), the 5 on point 1, the 10 wraps to point 0 (11), the 20 goes to point 1.
  EXPECT_EQ(Counts(organizer), (std::vector<int>{11, 2}));

  // full and organizer name the same object; only its points are new. The wait of 0.8 s lets the
  // lock of the first press open, otherwise the next press would do nothing.
  MoneyOrganizer& full = Organizer(1);
  driver.RunFor(0.8f);
  ClearTable();
  Pieces(1, 12);
  full.OrganizeAllMoneys();
  EXPECT_EQ(Counts(full), (std::vector<int>{11})) << "the twelfth piece stays where it lies";
}

TEST_F(MoneyOrganizerTest, ASecondPressWithinTheTidyDoesNothingAndAnEmptyTableStillGathersCoupons) {
  MoneyOrganizer& organizer = Organizer(3);
  Reward& coupon = Coupon();
  organizer.OrganizeAllMoneys();
  EXPECT_TRUE(organizer.buttonLock);
  driver.RunFor(0.5f);
  const glm::vec3 first = organizer.moneyPositions[0].moneyTransform->position();
  EXPECT_NEAR(coupon.transform()->position().x, first.x, 0.05f);
  EXPECT_NEAR(coupon.transform()->position().z, first.z, 0.05f);
  // These two ones arrive after the first press. At 0.7 s the lock still holds, so the counts stay
  // at zero; at 0.8 s it is open and the same press stacks both.
  Pieces(1, 2);
  driver.RunFor(0.2f);
  organizer.OrganizeAllMoneys();
  EXPECT_EQ(Counts(organizer), (std::vector<int>{0, 0, 0})) << "the press during the tidy moved nothing";

  driver.RunFor(0.1f);
  EXPECT_FALSE(organizer.buttonLock);
  organizer.OrganizeAllMoneys();
  EXPECT_EQ(Counts(organizer), (std::vector<int>{2, 0, 0}));
}

// Two points carry the unit 5 and the one with the lower index wins. The place is one stack step
// above the point, with z shifted by no more than the side jitter. A unit that no point carries
// yields (1, 1, 1), which a caller has to tell from a real place.
TEST_F(MoneyOrganizerTest, APlaceForAUnitGoesToTheFirstPointMeantForIt) {
  MoneyOrganizer& organizer = Organizer(3);
  organizer.moneyPositions[1].moneyUnit = 5;
  organizer.moneyPositions[2].moneyUnit = 5;
  const glm::vec3 place = organizer.CalculatePositionForMoneyUnit(5);
  EXPECT_NEAR(place.x, -1.0f, 1e-5f);
  EXPECT_NEAR(place.y, 0.2f + MoneyOrganizer::kStackStep, 1e-5f);
  EXPECT_LE(std::abs(place.z - -3.5f), MoneyOrganizer::kSideJitter);
  EXPECT_EQ(organizer.CalculatePositionForMoneyUnit(50), glm::vec3(1.0f));
}

}  // namespace
