#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "game/piggy_bank/animal_bank.h"

class AnimalBankUI;

// The shop of piggy-bank skins: one card per skin, made on its first opening, and the picture
// of the selected skin.
class UIShop : public engine::Behaviour {
 public:
  engine::Template AnimalBankUITemplate;
  engine::Ref<engine::Transform> AnimalBankParent;
  engine::Ref<engine::Image> SelectedBankImage;
  // A skin was selected.
  engine::Event<> OnSelectEvent;

  std::vector<engine::Ref<AnimalBankUI>> cards;

  // Makes a card for each piggy-bank skin of the content.
  void InitializeAnimalBanks();
  // With no skin selected, the first of the list becomes selected.
  void CheckForNoSelected();
  // The picture of the selected skin (the last one in list order, should several be).
  void UpdateSelectedImage();
  void CloseShopUI();
  // The skins on sale, in list order.
  static std::vector<const AnimalBank*> Banks();

  void Start() override;

 private:
  engine::Subscription selected_;
};
