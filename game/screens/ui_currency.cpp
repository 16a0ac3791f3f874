/*
 * Feeds two money streams, the stored currency and the level's working currency, into one text
 * through SetCurrencyText. A count is a tween targeted at this counter, so an update from either
 * stream, a new count or destruction ends it by that target. Pickups bypass the text: CurrencyFlow
 * hands them to the collector.
 */
#include "game/screens/ui_currency.h"

#include "engine/core/debug.h"
#include "engine/screen/screen.h"
#include "engine/tween/tweens.h"
#include "game/level/game_play_manager.h"
#include "game/money/calculator.h"
#include "game/piggy_bank/money_collector.h"
#include "game/player/data_manager.h"

void UICurrency::Start() {
  moneyCollector = GetComponent<MoneyCollector>();
  SetCurrencyText(DataManager::Currency());
  const engine::Ref<UICurrency> self = this;
  auto show = [self](float value) {
    if (!self) return;
    engine::Tweens::Kill(self.get());
    self->SetCurrencyText(value);
  };
  stored_ = DataManager::OnCurrencyUpdate().Subscribe(show);
  if (GamePlayManager::Instance) level_ = GamePlayManager::Instance->OnLevelCurrencyUpdate.Subscribe(show);
}

void UICurrency::OnDestroy() { engine::Tweens::Kill(this); }

void UICurrency::CountTo(float from, float to) {
  engine::Tweens::Kill(this);
  SetCurrencyText(from);
  // The tween reads its starting value from shown_, so `from` has to be written first. With from
  // 100 and to 40, the text passes 70 halfway through, at a quarter of a second.
  engine::Tweens::Value<float>([this] { return shown_; }, [this](const float& value) { SetCurrencyText(value); }, to, kCountSeconds)
      .WithEase(engine::Ease::Linear)
      .WithTarget(this);
}

void UICurrency::SetCurrencyText(float value) {
  shown_ = value;
  if (currencyTxt) currencyTxt->SetText(Calculator::MoneyTextForUI(value));
}

void UICurrency::CurrencyFlow(const engine::Template& flyingCopy, glm::vec3 viewportPoint, float value) {
  // A pickup can arrive before Start has run, so the collector is looked up here too.
  if (!moneyCollector) moneyCollector = GetComponent<MoneyCollector>();
  if (moneyCollector) {
    moneyCollector->CollectResource(flyingCopy, CurrencyIcon.get(), viewportPoint, value);
  } else {
    engine::Debug::LogError("UICurrency: no MoneyCollector on " + gameObject()->name() + ", " +
                            Calculator::MoneyTextForUI(value) + " not collected");
  }
}

glm::vec3 UICurrency::ViewportPointOf(const engine::Transform& element) {
  const auto* rect = dynamic_cast<const engine::RectTransform*>(&element);
  // A transform without a screen rectangle gives the middle of the screen as the starting point.
  if (!rect) return {0.5f, 0.5f, 0.0f};
  const glm::vec2 middle = rect->screenRect().center();
  return {middle.x / static_cast<float>(engine::Screen::width()), middle.y / static_cast<float>(engine::Screen::height()), 0.0f};
}
