#pragma once

#include <initializer_list>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

class EndVipUI;
class EndPiggyUI;
class EndMoneyUI;
class EndGiftBoxUI;
class EndFailUI;
class WorldWideUI;
class PiggyBankUI;

// The container of the level-end panels. It takes over from the in-level HUD when a level is
// decided, and its operations open one panel at a time: each hides the panels it names, shows
// its own (and the container) and starts it. The table, the VIP basket and the piggy bank call
// them (through the level's hooks, installed when the container wakes) as their own animations
// end; it also makes the VIP box of a golden-box item.
class UIGameEnd : public engine::Behaviour {
 public:
  engine::Ref<::EndVipUI> EndVipUI;
  engine::Ref<::EndPiggyUI> EndPiggyUI;
  engine::Ref<::EndMoneyUI> EndMoneyUI;
  engine::Ref<::EndGiftBoxUI> EndGiftBoxUI;
  engine::Ref<::EndFailUI> EndFailUI;
  engine::Ref<::WorldWideUI> WorldWideUI;
  engine::Ref<::PiggyBankUI> PiggyBankUI;

  // Opens one level-end panel and hides the others: the VIP offer, the piggy panel, the money
  // panel, the ranking or the gift box.
  void InitializeVipUI();
  void InitializePiggyUI();
  void InitializeMoneyUI();
  void InitalizeWorldWideUI();
  void InitializeGiftBoxUI();
  // The second-chance offer of a lost level.
  void InitializeFailUI();

  // Installs the level's end-screen slots and the VIP box maker; the builder calls it, so the
  // slots are there even when the container is hidden before it wakes.
  void InstallHooks();

  void Awake() override;

 private:
  void Hide(std::initializer_list<engine::Component*> panels);
  void Open(engine::Component* panel);
};
