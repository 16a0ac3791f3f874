/*
 * Builds the home scene's screen layer in code: one root under one canvas, a panel per screen, and
 * buttons wired to the component on their panel. Build makes the panels first and then adds
 * UIHomeManager, which receives them through its fields; buttons that need the manager look it up
 * when tapped. Cards, wheel segments and coins come later from templates, so RegisterTemplates
 * must have run before one of them is needed. Icons of the panels' rewarded buttons are gathered
 * in one list on the way and handed to the manager at the end.
 */
#include "game/home/home_screens.h"

#include <string>

#include "engine/core/templates.h"
#include "engine/rendering/erase_surface.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/challenge/achievement_manager.h"
#include "game/content/art_names.h"
#include "game/home/animal_bank_ui.h"
#include "game/home/home_cam_controller.h"
#include "game/home/lucky_wheel_part.h"
#include "game/home/lucky_wheel_ui.h"
#include "game/home/scratch_pad.h"
#include "game/home/scratch_popup.h"
#include "game/home/ui_home.h"
#include "game/home/ui_home_manager.h"
#include "game/home/ui_room.h"
#include "game/home/ui_settings.h"
#include "game/home/ui_shop.h"
#include "game/screens/extra_health_popup.h"
#include "game/screens/hud_screens.h"
#include "game/screens/hud_templates.h"
#include "game/screens/tutorial_ui.h"
#include "game/screens/ui_achievement_level.h"
#include "game/screens/ui_achievement_list.h"
#include "game/screens/ui_currency.h"
#include "game/screens/ui_factory.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;

constexpr Color kMark = UiFactory::kMark;
constexpr Color kBlue = UiFactory::kBlue;
constexpr Color kLocked{0.3f, 0.3f, 0.35f, 1.0f};
constexpr Color kCurrencySector{0.98f, 0.76f, 0.22f, 1.0f};
constexpr Color kScratchSector{0.62f, 0.38f, 0.88f, 1.0f};
// The wheel's size and where its segments' pictures and texts stand from its middle.
constexpr float kWheelSide = 840;
constexpr float kWheelY = 100;
// Distances from the wheel's middle. The wheel's radius is 840 / 2 = 420, so the picture at 240
// and the text at 330, farther out, both fall inside it.
constexpr float kSectorIconRadius = 240;
constexpr float kSectorTextRadius = 330;

// Many of the actions passed here hold a bare pointer to a panel's or card's component. That works
// because the button is a descendant of the object that carries the component, so it goes when
// that object goes.
void Click(engine::Button* button, std::function<void()> action) { UiFactory::OnClick(button, std::move(action)); }

// A colourless panel, as UIHome and UIRoom are, passes false for the last argument, and a visible
// one passes true. ArrowButton passes true there for a picture that has to be a button.
Transform* Panel(const char* name, Transform* parent, Color colour = {0.0f, 0.0f, 0.0f, 0.0f}) {
  return UiFactory::Picture(name, parent, UiPlace::Stretch(), colour, {}, colour.a > 0)->transform();
}

engine::Button* RewardedButton(const char* name, Transform* parent, glm::vec2 at, glm::vec2 size, const char* label,
                               UiFactory::AdIconList& adIcons) {
  return UiFactory::RewardedButton(name, parent, UiPlace::Centre(at, size), label, adIcons, 40, 55, 70);
}

// A button of the bottom row with its attention mark at the top-right corner; answers the mark.
GameObject* MarkedButton(const char* name, Transform* parent, glm::vec2 at, Caption label, std::function<void()> action) {
  engine::Button* button = UiFactory::Button(name, parent, UiPlace::At({0.5f, 0.0f}, at, {230.0f, 150.0f}), label, kBlue, 34);
  Click(button, std::move(action));
  // Anchored to the button's own top-right corner, so the mark stays on the corner if the button's
  // size changes. It starts hidden, and the caller keeps the returned object so that it can be
  // switched on.
  engine::Image* mark = UiFactory::Picture("Mark", button->transform(), UiPlace::At({1.0f, 1.0f}, {-10.0f, -10.0f}, {56.0f, 56.0f}), kMark);
  UiFactory::Label("Text", mark->transform(), UiPlace::Stretch(), "!", UiFactory::kBodySize);
  mark->gameObject()->SetActive(false);
  return mark->gameObject();
}

// May be null: the manager is added after the panels are built. The buttons therefore call this
// when tapped instead of capturing a pointer, and they check the answer.
UIHomeManager* Manager() { return UIHomeManager::Instance.get(); }

UIHome* BuildHomePanel(Transform* root) {
  Transform* panel = Panel("UIHome", root);
  auto* home = panel->gameObject()->AddComponent<UIHome>();
  home->currentLevelTxt = UiFactory::Label("LevelText", panel, UiPlace::At({0.5f, 1.0f}, {0.0f, -260.0f}, {800.0f, 120.0f}), "Level 1", 84);
  engine::Button* play = UiFactory::Button("PlayButton", panel, UiPlace::At({0.5f, 0.0f}, {0.0f, 540.0f}, {620.0f, 200.0f}),
                                           Caption{"home_play"}, UiFactory::kRewarded, 80);
  Click(play, [home] { home->PlayButtonClicked(); });
  // The four buttons of the row stand 250 apart and are 230 wide, which leaves gaps of 20; the row
  // spans from -490 to 490.
  const float y = 250.0f;
  home->roomUpgradeIcon = MarkedButton("RoomButton", panel, {-375.0f, y}, Caption{"home_room"}, [] {
    if (HomeCamController::Instance) HomeCamController::Instance->ChangeCamPos(true);
  });
  home->achievementUpgradeIcon = MarkedButton("ChallengeButton", panel, {-125.0f, y}, Caption{"home_challenge"}, [] {
    if (Manager()) Manager()->InitializeAchievementListUI();
  });
  home->luckyWhellIcon = MarkedButton("WheelButton", panel, {125.0f, y}, Caption{"home_wheel"}, [] {
    if (Manager()) Manager()->InitializeLuckyWheelUI();
  });
  home->shopIcon = MarkedButton("ShopButton", panel, {375.0f, y}, Caption{"home_shop"}, [] {
    if (Manager()) Manager()->InitializeShopUI();
  });
  // Top left: the currency counter holds the top right.
  engine::Button* settings = UiFactory::Button("SettingsButton", panel, UiPlace::At({0.0f, 1.0f}, {150.0f, -110.0f}, {240.0f, 100.0f}),
                                               Caption{"home_settings"}, UiFactory::kDecline, 34);
  Click(settings, [] {
    if (Manager()) Manager()->InitializeSettingsUI();
  });
  return home;
}

// Gives back two things: the value's text as the result, and through holder the background object,
// by which caption and value can be shown or hidden together.
engine::Text* InfoLabel(const char* name, Transform* parent, glm::vec2 at, const char* caption, GameObject** holder) {
  engine::Image* back = UiFactory::Picture(name, parent, UiPlace::At({0.5f, 1.0f}, at, {460.0f, 130.0f}), UiFactory::kPanel);
  UiFactory::Label("Caption", back->transform(), UiPlace::At({0.5f, 1.0f}, {0.0f, -30.0f}, {440.0f, 50.0f}), caption, 30,
                   UiFactory::kSoftText);
  *holder = back->gameObject();
  return UiFactory::Label("Value", back->transform(), UiPlace::At({0.5f, 0.0f}, {0.0f, 42.0f}, {440.0f, 70.0f}), "0", 52);
}

engine::Button* ArrowButton(const char* name, Transform* panel, bool left) {
  engine::Image* arrow = UiFactory::Picture(name, panel, UiPlace::At({left ? 0.0f : 1.0f, 0.5f}, {left ? 110.0f : -110.0f, 0.0f}, {160.0f, 160.0f}),
                                            Color::White(), ArtNames::kArrow, true);
  // The arrow art is used unturned on the right side, so the left one is turned half a circle to
  // point outwards.
  if (left) arrow->transform()->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
  return arrow->gameObject()->AddComponent<engine::Button>();
}

UIRoom* BuildRoomPanel(Transform* root, UiFactory::AdIconList& adIcons) {
  Transform* panel = Panel("UIRoom", root);
  auto* room = panel->gameObject()->AddComponent<UIRoom>();
  // Reused for both labels: each InfoLabel call overwrites it, so it must be copied into its field
  // before the next call.
  GameObject* holder = nullptr;
  room->roomValueTxt = InfoLabel("RoomInfo", panel, {-250.0f, -270.0f}, "SHELF VALUE", &holder);
  room->roomInfoLabel = holder;
  room->UnAlignedItemsTxt = InfoLabel("BoxItems", panel, {250.0f, -270.0f}, "IN THE BOX", &holder);
  room->boxUnalignedItemsLabel = holder;
  // Has the same place and size as UpgradeAdButton below, so at most one of the two may show at a
  // time.
  engine::Button* money = UiFactory::Button("UpgradeMoneyButton", panel, UiPlace::At({0.5f, 0.0f}, {0.0f, 420.0f}, {560.0f, 170.0f}),
                                            "UPGRADE", UiFactory::kAccent, 44);
  room->upgradeValueTxt = UiFactory::Label("Price", money->transform(), UiPlace::At({0.5f, 0.0f}, {0.0f, 40.0f}, {500.0f, 50.0f}), "", 36,
                                           UiFactory::ReadableOn(UiFactory::kAccent));
  // The caption moves to the upper part of the button to leave the lower part for the price. It is
  // stretched across the width less 16, so 560 gives 544, and its middle lies 50 below the top
  // edge.
  static_cast<engine::RectTransform*>(UiFactory::LabelOf(money)->transform())
      ->Place({0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -50.0f}, {-16.0f, 70.0f});
  Click(money, [room] { room->UpgradeMoneyButtonClick(); });
  room->upgradeMoneyButton = money->gameObject();
  engine::Button* ad = UiFactory::RewardedButton("UpgradeAdButton", panel, UiPlace::At({0.5f, 0.0f}, {0.0f, 420.0f}, {560.0f, 170.0f}),
                                                 "UPGRADE FREE", adIcons, 40, 55, 70);
  Click(ad, [room] { room->UpgradeAdButtonClick(); });
  room->upgradeAdButton = ad->gameObject();
  // The arrows are pictures of arrows: white as they rest, green where items wait (their tint).
  engine::Button* left = ArrowButton("GoLeftButton", panel, true);
  Click(left, [room] { room->GoLeft(); });
  room->GoLeftButton = left->transform();
  engine::Button* right = ArrowButton("GoRightButton", panel, false);
  Click(right, [room] { room->GoRight(); });
  room->GoRightButton = right->transform();
  engine::Button* back = UiFactory::Button("GoBackButton", panel, UiPlace::At({0.0f, 1.0f}, {130.0f, -110.0f}, {200.0f, 130.0f}), "BACK",
                                           UiFactory::kDecline, 40);
  Click(back, [room] { room->GoBack(); });
  room->GoBackButton = back->transform();
  // Hides the upgrade offer until HomeRoomController::UpdateUpgradeButtons decides on it. It comes
  // last, when both button fields have been set.
  room->CloseUpgradeButtons();
  return room;
}

GameObject* Group(const char* name, Transform* parent, glm::vec2 at, glm::vec2 size, Color colour, const std::string& text, int fontSize) {
  engine::Image* back = UiFactory::Picture(name, parent, UiPlace::Centre(at, size), colour);
  // With an empty text the group gets no label and fontSize has no effect; such a group is a frame
  // for the caller to fill.
  if (!text.empty()) UiFactory::Label("Text", back->transform(), UiPlace::Stretch(), text, fontSize);
  return back->gameObject();
}

// Made without a parent because it is a template's builder; whoever makes a card places it. The
// card gets its data later, so the picture, the price and animalBank are not filled in here.
GameObject* BuildShopCard() {
  engine::Image* back = UiFactory::Picture("AnimalBankCard", nullptr, UiPlace::Centre({0.0f, 0.0f}, {900.0f, 220.0f}), UiFactory::kCard);
  Transform* card = back->transform();
  auto* ui = back->gameObject()->AddComponent<AnimalBankUI>();
  // The skin's picture with its name; on its right what the player can do with it.
  ui->AnimalBankImg = UiFactory::Picture("Picture", card, UiPlace::At({0.0f, 0.5f}, {120.0f, 0.0f}, {200.0f, 200.0f}), Color::White());
  ui->UnlockGroup = Group("Owned", card, {130.0f, 0.0f}, {600.0f, 200.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, "", 0);
  UiFactory::Label("Text", ui->UnlockGroup->transform(), UiPlace::Centre({-150.0f, 0.0f}, {260.0f, 80.0f}), "OWNED", 36, UiFactory::kSoftText);
  GameObject* locked = Group("Locked", card, {130.0f, 0.0f}, {600.0f, 200.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, "", 0);
  ui->LockGroup = locked;
  engine::Button* cash = UiFactory::Button("CashButton", locked->transform(), UiPlace::Centre({-150.0f, 0.0f}, {260.0f, 130.0f}), "",
                                           UiFactory::kAccent, 40);
  // The price with the coin it is paid in.
  UiFactory::Picture("Coin", cash->transform(), UiPlace::At({0.0f, 0.5f}, {45.0f, 0.0f}, {60.0f, 60.0f}), Color::White(), ArtNames::kCoin);
  // Makes room for the coin. On a button 260 wide the label becomes 260 - 96 = 164 wide and its
  // middle moves 40 to the right, so it runs from 88 to 252, while the coin ends at 75.
  static_cast<engine::RectTransform*>(UiFactory::LabelOf(cash)->transform())
      ->Place({0.0f, 0.0f}, {1.0f, 1.0f}, {40.0f, 0.0f}, {-96.0f, -16.0f});
  ui->CashAmounTxt = UiFactory::LabelOf(cash);
  // A card is made while the shop runs: it lists its icon with the home root when it starts.
  UiFactory::AdIconList icon;
  engine::Button* reward = UiFactory::RewardedButton("RewardButton", locked->transform(), UiPlace::Centre({150.0f, 0.0f}, {260.0f, 130.0f}),
                                                     "", icon, 40, 45, 56);
  ui->CashAmountForRwButtonTxt = UiFactory::LabelOf(reward);
  // The list held nothing before RewardedButton added its icon, so the front entry is this card's
  // own.
  ui->AdIcon = icon.front();
  ui->CashButton = cash->gameObject();
  ui->RewardButton = reward->gameObject();
  // Only an owned skin can be put in use: both forms stand in the owned group.
  ui->SelectedGroup = Group("Selected", ui->UnlockGroup->transform(), {150.0f, 0.0f}, {260.0f, 120.0f}, UiFactory::kRewarded, "IN USE", 36);
  engine::Button* select =
      UiFactory::Button("SelectButton", ui->UnlockGroup->transform(), UiPlace::Centre({150.0f, 0.0f}, {260.0f, 120.0f}), "USE", kBlue, 40);
  // Lies in the same place as the IN USE picture, which has no button and so no action.
  ui->UnSelectedGroup = select->gameObject();
  Click(cash, [ui] { ui->OnCashButtonClick(); });
  Click(reward, [ui] { ui->OnRewardButtonTap(); });
  Click(select, [ui] {
    // Checked at the tap because the card has no animalBank when it is built, and a skin that is
    // not owned must not be selected.
    if (ui->animalBank && ui->animalBank->IsUnlock()) ui->OnSelectButtonClick();
  });
  return back->gameObject();
}

// Stacks its children downwards with gaps of 24. At their own heights, four shop cards of 220 take
// 4 * 220 + 3 * 24 = 952 of the 1000 available, and five challenge cards of 200 take 1096 of 1300.
Transform* Column(const char* name, Transform* parent, glm::vec2 at, glm::vec2 size) {
  engine::RectTransform* column = UiFactory::Element(name, parent, UiPlace::Centre(at, size));
  auto* layout = column->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  layout->SetSpacing(24);
  return column;
}

// The place and size match the room's and the wheel's back buttons, which are built on their own;
// a change here should be repeated there.
engine::Button* CloseButton(Transform* panel, std::function<void()> action) {
  engine::Button* close = UiFactory::Button("CloseButton", panel, UiPlace::At({0.0f, 1.0f}, {130.0f, -110.0f}, {200.0f, 130.0f}), "BACK",
                                            UiFactory::kDecline, 40);
  Click(close, std::move(action));
  return close;
}

UIShop* BuildShopPanel(Transform* root) {
  Transform* panel = Panel("UIShop", root, UiFactory::kPanel);
  auto* shop = panel->gameObject()->AddComponent<UIShop>();
  UiFactory::Label("Title", panel, UiFactory::TitlePlace(), "PIGGY SHOP", UiFactory::kTitleSize, UiFactory::kAccent);
  shop->SelectedBankImage = UiFactory::Picture("SelectedBank", panel, UiPlace::At({0.5f, 1.0f}, {0.0f, -470.0f}, {300.0f, 300.0f}), Color::White());
  shop->AnimalBankParent = Column("Cards", panel, {0.0f, -300.0f}, {900.0f, 1000.0f});
  shop->AnimalBankUITemplate = engine::Template(HomeScreens::kShopCard);
  CloseButton(panel, [shop] { shop->CloseShopUI(); });
  return shop;
}

// Lays the ON and OFF pictures over one button in the same place and hands both out. Neither is
// switched off here, so it is for the settings component to show the one that fits.
engine::Button* Switch(const char* name, Transform* panel, float y, const char* caption, GameObject** on, GameObject** off) {
  UiFactory::Label(name, panel, UiPlace::Centre({-200.0f, y}, {400.0f, 100.0f}), caption, 52);
  engine::Button* button = UiFactory::Button(name, panel, UiPlace::Centre({220.0f, y}, {260.0f, 120.0f}), "", UiFactory::kDecline, 44);
  *on = Group("On", button->transform(), {0.0f, 0.0f}, {260.0f, 120.0f}, UiFactory::kRewarded, "ON", 44);
  *off = Group("Off", button->transform(), {0.0f, 0.0f}, {260.0f, 120.0f}, kLocked, "OFF", 44);
  return button;
}

UISettings* BuildSettingsPanel(Transform* root) {
  Transform* panel = Panel("UISettings", root, UiFactory::kPanel);
  auto* settings = panel->gameObject()->AddComponent<UISettings>();
  UiFactory::Label("Title", panel, UiFactory::TitlePlace(), "SETTINGS", UiFactory::kTitleSize, UiFactory::kAccent);
  GameObject *on = nullptr, *off = nullptr;
  // Switch fills on and off before Click runs, and the next Switch overwrites them, so they go
  // into their fields between the two.
  Click(Switch("Haptics", panel, 300.0f, "VIBRATION", &on, &off), [settings] { settings->OnHapticTap(); });
  settings->HapticOn = on;
  settings->HapticOff = off;
  Click(Switch("Sound", panel, 120.0f, "SOUND", &on, &off), [settings] { settings->OnSoundTap(); });
  settings->SoundOn = on;
  settings->SoundOff = off;
  Click(UiFactory::Button("TermsButton", panel, UiPlace::Centre({0.0f, -150.0f}, {600.0f, 120.0f}), "TERMS OF USE", kBlue, 40),
        [settings] { settings->TermsOfUseButtonClick(); });
  Click(UiFactory::Button("PrivacyButton", panel, UiPlace::Centre({0.0f, -310.0f}, {600.0f, 120.0f}), "PRIVACY POLICY", kBlue, 40),
        [settings] { settings->PrivacyPolicy(); });
  CloseButton(panel, [settings] { settings->CloseSettings(); });
  return settings;
}

GameObject* BuildChallengeCard() {
  engine::Image* back = UiFactory::Picture("ChallengeCard", nullptr, UiPlace::Centre({0.0f, 0.0f}, {900.0f, 200.0f}), UiFactory::kCard);
  Transform* card = back->transform();
  auto* ui = back->gameObject()->AddComponent<UIAchievementLevel>();
  ui->levelTxt = UiFactory::Label("Level", card, UiPlace::At({0.0f, 0.5f}, {100.0f, 0.0f}, {160.0f, 160.0f}), "1", 80, UiFactory::kAccent);
  for (int i = 0; i < 3; ++i) {
    // Stars go in from left to right at x = -200, -90 and 20, so a star's index is also its place
    // in the row.
    ui->Stars.emplace_back(
        UiFactory::Picture("Star", card, UiPlace::Centre({-200.0f + 110.0f * i, 0.0f}, {100.0f, 100.0f}), Color::White(), ArtNames::kStar)
            ->gameObject());
  }
  GameObject* unlocked = Group("Unlocked", card, {300.0f, 0.0f}, {260.0f, 150.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, "", 0);
  ui->UnlockGroup = unlocked;
  ui->PlayButton = UiFactory::Button("PlayButton", unlocked->transform(), UiPlace::Stretch(), "PLAY", UiFactory::kRewarded, 48);
  Click(ui->PlayButton.get(), [ui] { ui->OnPlayButtonClick(); });
  GameObject* locked = Group("Locked", card, {300.0f, 0.0f}, {300.0f, 150.0f}, kLocked, "", 0);
  ui->LockGroup = locked;
  ui->reachLevelText = UiFactory::Label("Reach", locked->transform(), UiPlace::Stretch(), "Reach Level 4", 36);
  return back->gameObject();
}

// The dimming panel is the popup's own root and covers the whole challenge screen, so hiding that
// one object hides the popup with it. The three buttons go into fields without an action here.
ExtraHealthPopup* BuildExtraHeartPopup(Transform* list, UiFactory::AdIconList& adIcons) {
  Transform* dim = Panel("ExtraHealthPopup", list, UiFactory::kDim);
  auto* popup = dim->gameObject()->AddComponent<ExtraHealthPopup>();
  engine::Image* box = UiFactory::Picture("Box", dim, UiPlace::Centre({0.0f, 0.0f}, {860.0f, 760.0f}), UiFactory::kPanel);
  UiFactory::Label("Title", box->transform(), UiPlace::At({0.5f, 1.0f}, {0.0f, -90.0f}, {800.0f, 100.0f}), "ONE MORE HEART", 64, UiFactory::kAccent);
  popup->rewardBButto = RewardedButton("RewardButton", box->transform(), {0.0f, 60.0f}, {600.0f, 150.0f}, "FREE HEART", adIcons);
  popup->currencyButton = UiFactory::Button("CurrencyButton", box->transform(), UiPlace::Centre({0.0f, -130.0f}, {600.0f, 150.0f}), "",
                                            UiFactory::kAccent, 48);
  // The button is made with an empty caption so that its label can carry the price; writing
  // buyAmountText changes the button's face.
  popup->buyAmountText = UiFactory::LabelOf(popup->currencyButton.get());
  popup->closeButton = UiFactory::Button("CloseButton", box->transform(), UiPlace::Centre({0.0f, -300.0f}, {400.0f, 110.0f}), "NO THANKS",
                                         UiFactory::kDecline, 40);
  return popup;
}

UIAchievementList* BuildChallengeList(Transform* root, UiFactory::AdIconList& adIcons) {
  Transform* panel = Panel("UIAchievementList", root, UiFactory::kPanel);
  auto* list = panel->gameObject()->AddComponent<UIAchievementList>();
  UiFactory::Label("Title", panel, UiFactory::TitlePlace(), "CHALLENGES", UiFactory::kTitleSize, UiFactory::kAccent);
  // The row reads heart, clock, plus: the heart from -230 to -90, the clock from -70 to 230 and
  // the plus button from 255 to 365, measured from the middle of the screen.
  engine::Image* heart = UiFactory::Picture("Hearts", panel, UiPlace::At({0.5f, 1.0f}, {-160.0f, -400.0f}, {140.0f, 140.0f}), Color::White(),
                                            ArtNames::kHeart);
  list->hearthTxt = UiFactory::Label("Count", heart->transform(), UiPlace::Centre({0.0f, 6.0f}, {90.0f, 70.0f}), "3", 56);
  list->hearthTimeTxt = UiFactory::Label("Clock", panel, UiPlace::At({0.5f, 1.0f}, {80.0f, -400.0f}, {300.0f, 100.0f}), "FULL", 52);
  engine::Button* add = UiFactory::Button("AddHeartButton", panel, UiPlace::At({0.5f, 1.0f}, {310.0f, -400.0f}, {110.0f, 110.0f}), "+",
                                          UiFactory::kRewarded, 70);
  Click(add, [list] { list->OnExtraHelahtTap(); });
  list->AddButtonHeart = add->transform();
  list->AchievementLevelsParent = Column("Cards", panel, {0.0f, -230.0f}, {900.0f, 1300.0f});
  list->AchievementLevelTemplate = engine::Template(HomeScreens::kChallengeCard);
  CloseButton(panel, [list] { list->CloseAchievementLevelList(); });
  // Built last, as a child of this panel, so that it is drawn over the list and its close button.
  list->ExtraHealthPopup = BuildExtraHeartPopup(panel, adIcons);
  return list;
}

// One look of a segment: its sector of the wheel, its picture and its text, all along the
// segment's upward axis (the part turns about the wheel's middle, where its pivot stands).
GameObject* Sector(const char* name, Transform* part, Color colour, const char* icon, float iconSide) {
  engine::RectTransform* group = UiFactory::Element(name, part, UiPlace::At({0.5f, 0.0f}, {0.0f, 0.0f}, glm::vec2(kWheelSide)));
  engine::Image* sector = UiFactory::Picture("Sector", group, UiPlace::Stretch(), colour, ArtNames::kDisc);
  // Cuts one slice out of a full disc: with eight segments, for example, 1/8 of the disc, or 45
  // degrees, clockwise from the top. Turning it back by half a segment, 22.5 degrees, brings the
  // slice evenly around the upward axis.
  sector->SetType(engine::ImageType::Filled);
  sector->SetFillMethod(engine::FillMethod::Radial360);
  sector->SetFillOrigin(2);  // from the top
  sector->SetFillClockwise(true);
  sector->SetFillAmount(1.0f / LuckyWheelUI::wheelCount);
  // Half a segment back, so the sector is centred on the segment's axis.
  sector->transform()->SetLocalEulerAngles({0.0f, 0.0f, LuckyWheelUI::kSegmentDegrees / 2});
  // A thin line along the sector's left edge parts it from its neighbour.
  engine::Image* edge = UiFactory::Picture("Edge", group, UiPlace::Centre({0.0f, 0.0f}, {6.0f, kWheelSide / 2}).WithPivot({0.5f, 0.0f}),
                                           {0.35f, 0.15f, 0.4f, 1.0f});
  // The pivot at the line's lower end sits on the wheel's middle, so the same half-segment turn
  // lays it along the slice's edge; its length of 420 is the wheel's radius.
  edge->transform()->SetLocalEulerAngles({0.0f, 0.0f, LuckyWheelUI::kSegmentDegrees / 2});
  UiFactory::Picture("Icon", group, UiPlace::Centre({0.0f, kSectorIconRadius}, glm::vec2(iconSide)), Color::White(), icon);
  return group->gameObject();
}

// The pivot is at the bottom middle, which is to stand on the wheel's middle, so turning the part
// carries its picture and text around the wheel. Both looks are built in full, one over the other,
// and LuckyWheelPart gets both to choose from.
GameObject* BuildWheelPart() {
  engine::RectTransform* part = UiFactory::Element("WheelPart", nullptr, UiPlace::Centre({0.0f, 0.0f}, {250.0f, 400.0f}).WithPivot({0.5f, 0.0f}));
  auto* ui = part->gameObject()->AddComponent<LuckyWheelPart>();
  ui->CurrencyGroup = Sector("Currency", part, kCurrencySector, ArtNames::kCoin, 90);
  ui->rewardAmountText = UiFactory::Label("Amount", ui->CurrencyGroup->transform(), UiPlace::Centre({0.0f, kSectorTextRadius}, {160.0f, 60.0f}),
                                          "", 48, UiFactory::kInk);
  ui->ScracthGroup = Sector("Scratch", part, kScratchSector, ArtNames::kScratchCard, 100);
  UiFactory::Label("Text", ui->ScracthGroup->transform(), UiPlace::Centre({0.0f, kSectorTextRadius}, {160.0f, 60.0f}), "CARD", 40);
  // Stands 240 above the wheel's middle, where both looks have their icon, so it marks the
  // picture's spot whichever look is shown.
  ui->RewardIconPos = UiFactory::Element("RewardIconPos", part, UiPlace::At({0.5f, 0.0f}, {0.0f, kSectorIconRadius}, {10.0f, 10.0f}));
  return part->gameObject();
}

GameObject* BuildCoin() {
  return UiFactory::Picture("Coin", nullptr, UiPlace::Centre({0.0f, 0.0f}, {80.0f, 80.0f}), Color::White(), ArtNames::kCoin)->gameObject();
}

ScratchPopup* BuildScratchPopup(Transform* wheelPanel) {
  Transform* dim = Panel("ScratchPopup", wheelPanel, UiFactory::kDim);
  auto* popup = dim->gameObject()->AddComponent<ScratchPopup>();
  UiFactory::Label("Title", dim, UiPlace::Centre({0.0f, 520.0f}, {900.0f, 100.0f}), "SCRATCH THE CARD!", 64, UiFactory::kAccent);
  engine::Image* card = UiFactory::Picture("Card", dim, UiPlace::Centre({0.0f, 80.0f}, {640.0f, 640.0f}), {0.95f, 0.95f, 0.9f, 1.0f});
  // The prize's picture shows the item and its name.
  popup->rewardImage = UiFactory::Picture("Reward", card->transform(), UiPlace::Centre({0.0f, 0.0f}, {480.0f, 480.0f}), Color::White());
  // Created after the reward, so it lies over it, and stretched over the whole 640 card, so the
  // reward's 480 square is covered until it is scratched free.
  engine::RectTransform* cover = UiFactory::Element("Cover", card->transform(), UiPlace::Stretch());
  auto* surface = cover->gameObject()->AddComponent<engine::EraseSurface>();
  surface->SetResolution(32, 32);
  surface->SetBrushRadius(50);
  // The pad and the popup get the same surface, so what is rubbed away through one is seen by the
  // other.
  cover->gameObject()->AddComponent<ScratchPad>()->surface = surface;
  popup->scratchSurface = surface;
  // The two ends of the hint hand's path, 400 apart and both on the card, which reaches 320 to
  // each side of its middle.
  popup->StartHandTutorial = UiFactory::Element("HandStart", card->transform(), UiPlace::Centre({-200.0f, 0.0f}, {10.0f, 10.0f}));
  popup->EndHandTutorial = UiFactory::Element("HandEnd", card->transform(), UiPlace::Centre({200.0f, 0.0f}, {10.0f, 10.0f}));
  popup->claimButton = UiFactory::Button("ClaimButton", dim, UiPlace::Centre({0.0f, -420.0f}, {480.0f, 150.0f}), "CLAIM", UiFactory::kRewarded, 56);
  return popup;
}

LuckyWheelUI* BuildWheelPanel(Transform* root, const GameContent& content, UiFactory::AdIconList& adIcons) {
  Transform* panel = Panel("LuckyWheelUI", root, UiFactory::kPanel);
  auto* wheel = panel->gameObject()->AddComponent<LuckyWheelUI>();
  wheel->LuckyWheelRewardDatas = content.luckyWheelRewards();
  // Kept by address, so the inventory must outlive the panel.
  wheel->InventoryList = &content.inventory();
  UiFactory::Label("Title", panel, UiFactory::TitlePlace(), "LUCKY WHEEL", UiFactory::kTitleSize, UiFactory::kAccent);
  // The segments turn with the wheel under its rim; the hub and the pointer stand over them.
  wheel->wheel = UiFactory::Element("Wheel", panel, UiPlace::Centre({0.0f, kWheelY}, glm::vec2(kWheelSide)));
  wheel->luckyWheelPartTemplate = engine::Template(HomeScreens::kWheelPart);
  UiFactory::Picture("Rim", panel, UiPlace::Centre({0.0f, kWheelY}, glm::vec2(kWheelSide + 30)), Color::White(), ArtNames::kWheelRim);
  UiFactory::Picture("Hub", panel, UiPlace::Centre({0.0f, kWheelY}, {150.0f, 150.0f}), Color::White(), ArtNames::kWheelHub);
  UiFactory::Picture("Pointer", panel, UiPlace::Centre({0.0f, kWheelY + kWheelSide / 2 + 10}, {100.0f, 125.0f}), Color::White(),
                     ArtNames::kWheelPointer);
  // Shares its place with the rewarded spin button, so one of them may show at a time. As with the
  // exit button below, no action is attached here; LuckyWheelUI receives the buttons through its
  // fields.
  wheel->spinButton = UiFactory::Button("SpinButton", panel, UiPlace::Centre({0.0f, -500.0f}, {520.0f, 150.0f}), "SPIN", UiFactory::kAccent, 60);
  wheel->rewardSpinButton = RewardedButton("RewardSpinButton", panel, {0.0f, -500.0f}, {520.0f, 150.0f}, "SPIN AGAIN", adIcons);
  engine::Image* timer = UiFactory::Picture("Timer", panel, UiPlace::Centre({0.0f, -660.0f}, {520.0f, 100.0f}), UiFactory::kCard);
  UiFactory::Label("Caption", timer->transform(), UiPlace::Centre({-130.0f, 0.0f}, {240.0f, 90.0f}), "FREE IN", 36);
  wheel->timerText = UiFactory::Label("Time", timer->transform(), UiPlace::Centre({120.0f, 0.0f}, {260.0f, 90.0f}), "", 44);
  wheel->Timer = timer->transform();
  wheel->exitButton = UiFactory::Button("ExitButton", panel, UiPlace::At({0.0f, 1.0f}, {130.0f, -110.0f}, {200.0f, 130.0f}), "BACK",
                                        UiFactory::kDecline, 40);
  wheel->moneyUITemplate = engine::Template(HomeScreens::kCoin);
  // Comes last so that the popup covers the wheel, its buttons and the pointer.
  wheel->ScratchPopup = BuildScratchPopup(panel);
  return wheel;
}

}  // namespace

// Ties each key to the function that builds a parentless object for it. The panels above name
// these keys, so a key left out here would leave its panel without cards, segments or coins.
void HomeScreens::RegisterTemplates() {
  engine::Template::Register(kShopCard, BuildShopCard);
  engine::Template::Register(kChallengeCard, BuildChallengeCard);
  engine::Template::Register(kWheelPart, BuildWheelPart);
  engine::Template::Register(kCoin, BuildCoin);
}

void HomeScreens::Build(const GameContent& content) {
  GameObject* canvas = UiFactory::Canvas("HomeUI", 20);
  Transform* root = UiFactory::Element("UIHomeManager", canvas->transform(), UiPlace::Stretch());
  UiFactory::AdIconList adIcons;
  // The panels are siblings under one root, so a later one lies over an earlier one; keep this
  // order when adding a panel.
  UIHome* home = BuildHomePanel(root);
  UIRoom* room = BuildRoomPanel(root, adIcons);
  UIShop* shop = BuildShopPanel(root);
  UISettings* settings = BuildSettingsPanel(root);
  UIAchievementList* list = BuildChallengeList(root, adIcons);
  LuckyWheelUI* wheel = BuildWheelPanel(root, content, adIcons);
  // Added when the panels it is to hold exist; its fields are filled right after, in this same
  // call, before a tap can arrive.
  auto* manager = root->gameObject()->AddComponent<UIHomeManager>();
  manager->UIHome = home;
  manager->UIRoom = room;
  manager->UIShop = shop;
  manager->UISettings = settings;
  manager->UIAchievementList = list;
  manager->LuckyWheelUI = wheel;
  manager->UICurrency = BuildCurrencyCounter();
  manager->UITutorial = BuildTutorialOverlay();
  manager->RewardButtonGlowImageTemplate = engine::Template(HudTemplates::RewardButtonGlow);
  manager->levelParent = &content.levelParent();
  // Moved last, once the room, the heart popup and the wheel have added their icons. Shop cards
  // are not in it: each keeps its own icon.
  manager->AdIcons = std::move(adIcons);
}
