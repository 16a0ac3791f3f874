#include "game/screens/ui_currency.h"

#include "game/gameplay/calculator.h"
#include "game/gameplay/data_manager.h"
#include "game/gameplay/game_play_manager.h"

void UICurrency::Start() {
  SetCurrencyText(DataManager::Currency());
  const engine::Ref<UICurrency> self = this;
  auto show = [self](float value) {
    if (self) self->SetCurrencyText(value);
  };
  stored_ = DataManager::OnCurrencyUpdate().Subscribe(show);
  if (GamePlayManager::Instance) level_ = GamePlayManager::Instance->OnLevelCurrencyUpdate.Subscribe(show);
}

void UICurrency::SetCurrencyText(float value) {
  if (currencyTxt) currencyTxt->SetText(Calculator::MoneyTextForUI(value));
}

void UICurrency::CurrencyFlow(const engine::Template& flyingCopy, glm::vec3 viewportPoint, float value) {
  if (moneyCollector) moneyCollector(flyingCopy, CurrencyIcon.get(), viewportPoint, value);
}
