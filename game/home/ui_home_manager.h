#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/ui/image.h"
#include "game/level/level_parent.h"

class UIHome;
class UIRoom;
class UIShop;
class UISettings;
class UIAchievementList;
class LuckyWheelUI;
class UICurrency;
class TutorialUI;

// The home scene's screen layer: switches between the home panel and the room, shop,
// settings, challenge-list and lucky-wheel panels. One per home scene; a second one removes
// its object.
class UIHomeManager : public engine::Behaviour {
 public:
  static inline engine::Ref<UIHomeManager> Instance;

  engine::Ref<::UIHome> UIHome;
  engine::Ref<::UIRoom> UIRoom;
  engine::Ref<::UIShop> UIShop;
  engine::Ref<::UISettings> UISettings;
  engine::Ref<::UIAchievementList> UIAchievementList;
  engine::Ref<::UICurrency> UICurrency;
  engine::Ref<::LuckyWheelUI> LuckyWheelUI;
  // The tutorial hand's overlay.
  engine::Ref<TutorialUI> UITutorial;
  // The glow stripe of rewarded-offer buttons.
  engine::Template RewardButtonGlowImageTemplate;
  // The piggy-bank skins the shop sells.
  const LevelParent* levelParent = nullptr;
  // The rewarded-ad icons of the scene's offers, listed as the screens are built; shop cards add
  // theirs when they start.
  std::vector<engine::Ref<engine::Image>> AdIcons;

  // Shows one panel and hides the others: home (with the currency counter), room, settings,
  // challenge list, wheel or shop.
  void InitializeHomeUI();
  void InitializeRoomUI();
  void InitializeSettingsUI();
  void InitializeAchievementListUI();
  void InitializeLuckyWheelUI();
  void InitializeShopUI();
  // Every icon in AdIcons shows the game's rewarded-ad icon.
  void UpdateRewardIcons();
  // The currency counter counts from one value to the other (the stored value is already set).
  void ShowCurrencyCountDown(float from, float to);

  void Awake() override;
  void Start() override;
};
