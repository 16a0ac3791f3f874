/*
 * Fills the shop from the home manager's level list. Start makes one card per skin and then
 * listens for selections, so that the picture follows them. The list is read afresh through Banks
 * on each use, and which skin is selected is asked of the skins themselves, so no copy of that
 * state is kept here. Without a home manager the list is empty and the shop stays bare.
 */
#include "game/home/ui_shop.h"

#include "game/home/animal_bank_ui.h"
#include "game/home/ui_home_manager.h"

std::vector<const AnimalBank*> UIShop::Banks() {
  std::vector<const AnimalBank*> banks;
  const LevelParent* levels = UIHomeManager::Instance ? UIHomeManager::Instance->levelParent : nullptr;
  if (!levels) return banks;
  for (const auto& bank : levels->AllAnimalBanks) {
    if (bank) banks.push_back(bank.get());
  }
  return banks;
}

void UIShop::Start() {
  InitializeAnimalBanks();
  // A selection made before this point is missed by the subscription, so the picture is also
  // refreshed directly afterwards.
  selected_ = OnSelectEvent.Subscribe([this] { UpdateSelectedImage(); });
  UpdateSelectedImage();
}

void UIShop::InitializeAnimalBanks() {
  for (const AnimalBank* bank : Banks()) {
    auto* card = engine::Instantiate<AnimalBankUI>(AnimalBankUITemplate, AnimalBankParent.get());
    if (!card) continue;
    card->Initialize(bank, this);
    cards.emplace_back(card);
  }
}

void UIShop::CheckForNoSelected() {
  const std::vector<const AnimalBank*> banks = Banks();
  for (const AnimalBank* bank : banks) {
    if (bank->IsSelected()) return;
  }
  if (!banks.empty()) banks.front()->SetIsSelected(true);
}

void UIShop::UpdateSelectedImage() {
  if (!SelectedBankImage) return;
  for (const AnimalBank* bank : Banks()) {
    if (bank->IsSelected()) SelectedBankImage->SetSprite(bank->ShopImage);
  }
}

void UIShop::CloseShopUI() {
  if (UIHomeManager::Instance) UIHomeManager::Instance->InitializeHomeUI();
}
