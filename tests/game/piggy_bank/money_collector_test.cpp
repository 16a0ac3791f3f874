/*
 * A MoneyCollector sends copies of a picture to a currency icon, and these tests follow ten of
 * them from the call to the end of the icon's pulse. The money is credited at the call, while the
 * copies become children of the icon and vanish on arrival. The animationLock flag stays set while
 * the icon pulses, so arrivals close together share one pulse.
 */
#include <gtest/gtest.h>

#include "engine/core/templates.h"
#include "game/piggy_bank/money_collector.h"
#include "game/player/data_manager.h"
#include "game/screens/ui_factory.h"
#include "tests/game/support/level_fixture.h"

namespace {

class MoneyCollectorTest : public game_testing::LevelTest {
 protected:
  void SetUp() override {
    StartLevel();
    // The template must be registered under the same name that CollectResource is given later.
    engine::Template::Register("Tests/FlyingBill", [] {
      return UiFactory::Picture("FlyingBill", nullptr, UiPlace::Centre({0.0f, 0.0f}, {80.0f, 40.0f}), engine::Color::Green())->gameObject();
    });
    engine::GameObject* canvas = UiFactory::Canvas("Counter", 50);
    collector = canvas->AddComponent<MoneyCollector>();
    icon = UiFactory::Element("CurrencyIcon", canvas->transform(), UiPlace::At({1.0f, 1.0f}, {-100.0f, -100.0f}, {90.0f, 90.0f}));
  }
  MoneyCollector* collector = nullptr;
  engine::RectTransform* icon = nullptr;
};

TEST_F(MoneyCollectorTest, EachPieceFliesIntoTheIconIsCreditedAndPulsesItOneAtATime) {
  const float currency = GamePlay().LevelCurrency();
  // Starting from 3 shows that the credit is added and not assigned: 3 + 10 * 5 = 53.
  DataManager::SetLastCollectedMoney(3);
  for (int i = 0; i < 10; ++i) collector->CollectResource(engine::Template("Tests/FlyingBill"), icon, {0.2f, 0.3f, 0.0f}, 5);
  EXPECT_FLOAT_EQ(GamePlay().LevelCurrency(), currency + 50) << "the level's currency in the game scene";
  EXPECT_FLOAT_EQ(DataManager::LastCollectedMoney(), 53);
  EXPECT_EQ(icon->childCount(), 10) << "ten copies on their way";
  const auto* first = static_cast<const engine::RectTransform*>(icon->GetChild(0));
  // The position is relative to the icon, so its length is the distance left to fly.
  const glm::vec2 start = first->anchoredPosition();
  EXPECT_GT(glm::length(start), 100.0f) << "a copy starts where the piece was on the screen";

  // At 0.55 seconds the flights are over but the pulse is not; 0.2 seconds later the pulse has
  // ended too, and the icon's scale must be exactly one again.
  driver.RunFor(0.55f);
  EXPECT_EQ(icon->childCount(), 0) << "every copy is gone at the icon";
  EXPECT_TRUE(collector->animationLock) << "one pulse plays for all of them";
  driver.RunFor(0.2f);
  EXPECT_FALSE(collector->animationLock);
  EXPECT_EQ(icon->localScale(), glm::vec3(1.0f));
}

}  // namespace
