/*
 * Shows the player's currency and animates changes to it. A currency update sets the text at once,
 * while CountTo runs from one amount to another; both write through Show, which keeps the
 * displayed number in shown_.
 */
#include "game/home/home_currency_label.h"

#include "engine/core/lifetime.h"
#include "engine/tween/tweens.h"
#include "game/gameplay/calculator.h"
#include "game/gameplay/data_manager.h"

void HomeCurrencyLabel::Awake() {
  Show(DataManager::Currency());
  updates_ = DataManager::OnCurrencyUpdate().Subscribe([this](float value) {
    // A count still running would overwrite the new balance on its next step.
    engine::Tweens::Kill(this);
    Show(value);
  });
}

// The counting tween's callbacks use this object, so it must not outlive it.
void HomeCurrencyLabel::OnDestroy() { engine::Tweens::Kill(this); }

void HomeCurrencyLabel::CountTo(float from, float to) {
  engine::Tweens::Kill(this);
  Show(from);
  // Starts from shown_, which the Show call above has just set to the starting amount.
  engine::Tweens::Value<float>([this] { return shown_; }, [this](const float& value) { Show(value); }, to, kCountSeconds)
      .WithEase(engine::Ease::Linear)
      .WithTarget(this);
}

void HomeCurrencyLabel::Show(float value) {
  shown_ = value;
  if (currencyTxt) currencyTxt->SetText(Calculator::DollarString() + Calculator::MoneyTextForUI(value));
}

void HomeCurrencyLabel::FlyCoin(const engine::Template& coin, glm::vec3 from, float /*value*/) {
  // The coin is placed beside the label under its parent, or under the label itself when it has
  // none.
  engine::Transform* layer = transform()->parent() ? transform()->parent() : transform();
  engine::GameObject* flying = engine::Instantiate(coin, layer);
  if (!flying) return;
  flying->transform()->SetPosition(from);
  const engine::Ref<engine::GameObject> handle(flying);
  engine::Tweens::Move(flying->transform(), transform()->position(), kCoinSeconds)
      .WithEase(engine::Ease::InCubic)
      .WhenKilled([handle] {
        // The coin may already be gone when its tween ends, hence the checked handle.
        if (handle) engine::Destroy(handle.get());
      });
}
