/*
 * Switches between the level-end panels: each opener hides a list of other panels, activates the
 * container and its own panel, and then starts that panel where it has a starting call. Gameplay
 * code reaches five of the openers through LevelHooks slots that InstallHooks fills. A sixth slot
 * makes the VIP box and connects it to the VIP offer's two outcomes. Panels that are not set are
 * skipped throughout.
 */
#include "game/screens/ui_game_end.h"

#include "engine/core/game_object.h"
#include "engine/core/lifetime.h"
#include "game/baskets/item_manager.h"
#include "game/baskets/vip_bucket.h"
#include "game/level/level_hooks.h"
#include "game/piggy_bank/piggy_bank_ui.h"
#include "game/screens/end_fail_ui.h"
#include "game/screens/end_gift_box_ui.h"
#include "game/screens/end_money_ui.h"
#include "game/screens/end_piggy_ui.h"
#include "game/screens/end_vip_ui.h"
#include "game/screens/world_wide_ui.h"

namespace {
// Goes through the HUD's hook, so the container needs no reference to the currency counter.
void ToggleCurrency(bool shown) { LevelHooks::Current().hud.toggleCurrencyCanvas(shown); }

// The item manager's VIP box stands where the item's model stood and answers the offer screen.
engine::GameObject* MakeVipBox(Bucket& bucket, const Item& item, engine::GameObject* itemModel, ::EndVipUI* offer) {
  const ItemManager* items = ItemManager::Instance.get();
  // Without an item manager or an existing box template there is nothing to instantiate, and the
  // caller gets null.
  if (!items || !engine::Template::Exists(items->VipBucketTemplate.name())) return nullptr;
  // Only the position comes from the item's model, or from the bucket when there is no model.
  // Parent and rotation are the bucket's in either case.
  engine::Transform* place = itemModel ? itemModel->transform() : bucket.transform();
  engine::GameObject* object =
      engine::Instantiate(items->VipBucketTemplate, bucket.transform(), place->position(), bucket.transform()->rotation());
  auto* box = object ? object->GetComponent<VipBucket>() : nullptr;
  // An instance without a VipBucket cannot answer the offer, so it is destroyed rather than left
  // standing in the bucket.
  if (!box) {
    if (object) engine::Destroy(object);
    return nullptr;
  }
  box->Initialize(bucket, item, itemModel);
  if (offer) {
    // The offer can fire after the box is gone, so the handlers hold a Ref and test it when they
    // run.
    const engine::Ref<VipBucket> vip = box;
    offer->SuccessVipEvent += [vip] {
      if (vip) vip->OpenBucket();
    };
    offer->FailVipEvent += [vip] {
      if (vip) vip->GoBack();
    };
  }
  return object;
}
}  // namespace

void UIGameEnd::Awake() { InstallHooks(); }

void UIGameEnd::InstallHooks() {
  LevelHooks& hooks = LevelHooks::Current();
  // Binds a slot to one of this object's member functions, so every opener is installed the same
  // way.
  auto fill = [this](HookSlot<void()>& slot, void (UIGameEnd::*operation)()) {
    slot.Install(*this, [this, operation] { (this->*operation)(); });
  };
  fill(hooks.endScreens.initializeFailUI, &UIGameEnd::InitializeFailUI);
  fill(hooks.endScreens.initializePiggyUI, &UIGameEnd::InitializePiggyUI);
  fill(hooks.endScreens.initializeMoneyUI, &UIGameEnd::InitializeMoneyUI);
  fill(hooks.endScreens.initializeWorldWideUI, &UIGameEnd::InitalizeWorldWideUI);
  fill(hooks.endScreens.initializeVipUI, &UIGameEnd::InitializeVipUI);
  hooks.createVipBucket.Install(*this, [this](Bucket& bucket, const Item& item, engine::GameObject* itemModel) {
    // EndVipUI is read on each call, so a panel assigned after the hooks were installed is still
    // used.
    return MakeVipBox(bucket, item, itemModel, EndVipUI.get());
  });
}

void UIGameEnd::Hide(std::initializer_list<engine::Component*> panels) {
  for (engine::Component* panel : panels) {
    if (panel) panel->gameObject()->SetActive(false);
  }
}

void UIGameEnd::Open(engine::Component* panel) {
  // The container may be inactive, and a panel inside it would stay invisible, so it is activated
  // along with the panel.
  gameObject()->SetActive(true);
  if (panel) panel->gameObject()->SetActive(true);
}

void UIGameEnd::InitializeVipUI() {
  Hide({EndPiggyUI.get(), EndMoneyUI.get(), EndGiftBoxUI.get(), EndFailUI.get(), WorldWideUI.get()});
  Open(EndVipUI.get());
  if (EndVipUI) EndVipUI->InitializeVipUI();
}

void UIGameEnd::InitializePiggyUI() {
  // PiggyBankUI is not in this list, nor in the VIP one: both openers leave it as it stands, while
  // the other four hide it.
  Hide({EndVipUI.get(), EndMoneyUI.get(), EndGiftBoxUI.get(), EndFailUI.get(), WorldWideUI.get()});
  Open(EndPiggyUI.get());
  if (EndPiggyUI) EndPiggyUI->ActivateNoThanksButton();
}

void UIGameEnd::InitializeMoneyUI() {
  Hide({EndVipUI.get(), EndGiftBoxUI.get(), EndPiggyUI.get(), PiggyBankUI.get(), EndFailUI.get()});
  Open(EndMoneyUI.get());
  if (EndMoneyUI) EndMoneyUI->InitializeMoneyUI();
  // The money, gift-box and fail panels hide the currency counter; the VIP, piggy and ranking
  // openers leave it unchanged.
  ToggleCurrency(false);
}

void UIGameEnd::InitalizeWorldWideUI() {
  Hide({EndVipUI.get(), EndMoneyUI.get(), EndPiggyUI.get(), PiggyBankUI.get(), EndGiftBoxUI.get(), EndFailUI.get()});
  Open(WorldWideUI.get());
}

void UIGameEnd::InitializeGiftBoxUI() {
  Hide({EndVipUI.get(), EndMoneyUI.get(), EndPiggyUI.get(), PiggyBankUI.get(), EndFailUI.get(), WorldWideUI.get()});
  Open(EndGiftBoxUI.get());
  if (EndGiftBoxUI) EndGiftBoxUI->InitializeGiftBoxUI();
  ToggleCurrency(false);
}

void UIGameEnd::InitializeFailUI() {
  Hide({EndVipUI.get(), EndMoneyUI.get(), EndPiggyUI.get(), PiggyBankUI.get(), EndGiftBoxUI.get(), WorldWideUI.get()});
  Open(EndFailUI.get());
  if (EndFailUI) EndFailUI->InitializeFailUI();
  ToggleCurrency(false);
}
