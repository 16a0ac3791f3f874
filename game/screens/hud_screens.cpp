/*
 * Builds the HUD's object tree in code and hands each component the elements it drives.
 * BuildHudScreens makes the main canvas with its UIManager and lets AddHud assemble the play
 * screen from the smaller Add functions. The currency counter and the tutorial overlay follow on
 * canvases of their own. Parents are made before their children, since each element needs its
 * parent's transform, and buttons get their handlers once the component that answers them exists.
 */
#include "game/screens/hud_screens.h"

#include "engine/rendering/sprite_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "game/content/art_names.h"
#include "game/piggy_bank/money_collector.h"
#include "game/screens/event_reward_ui.h"
#include "game/screens/flying_reward_ui.h"
#include "game/screens/game_play_achievement_no_change.h"
#include "game/screens/hud_templates.h"
#include "game/screens/level_bar_ui.h"
#include "game/screens/organize_moneys_button_controller.h"
#include "game/screens/tutorial_ui.h"
#include "game/screens/ui_achievement_end.h"
#include "game/screens/ui_button_touch_disabler.h"
#include "game/screens/ui_currency.h"
#include "game/screens/ui_factory.h"
#include "game/screens/ui_game_end.h"
#include "game/screens/ui_game_play.h"
#include "game/screens/ui_game_start.h"
#include "game/screens/ui_manager.h"
#include "game/services/cross_promo.h"
#include "game/tutorial/tutorial_manager.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;

constexpr const char* kNodeSprite = "Sprites/UI/LevelNode";
constexpr const char* kLitNodeSprite = "Sprites/UI/LevelNodeActive";
// The first colour is the empty part of a bar segment and of a star; the second is the fill of a
// bar segment.
constexpr Color kNode{0.35f, 0.37f, 0.45f};
constexpr Color kLitNode{0.95f, 0.7f, 0.15f};

// A HUD button that holds the table's touch off while it is pressed.
engine::Button* HudButton(const char* name, Transform* parent, const UiPlace& place, const char* label, Color color,
                          int fontSize) {
  engine::Button* button = UiFactory::Button(name, parent, place, label, color, fontSize);
  button->gameObject()->AddComponent<UIButtonTouchDisabler>();
  return button;
}

// Lays a lit picture over a dull one of the same size and returns the upper one, so that the
// caller shows progress by changing its fill amount alone.
engine::Image* BarSegment(const char* name, Transform* bar, float x) {
  engine::Image* back = UiFactory::Picture(name, bar, UiPlace::Centre({x, 0.0f}, {170.0f, 22.0f}), kNode);
  engine::Image* fill = UiFactory::Picture("Fill", back->transform(), UiPlace::Stretch(), kLitNode);
  fill->SetType(engine::ImageType::Filled);
  fill->SetFillMethod(engine::FillMethod::Horizontal);
  fill->SetFillAmount(0);
  return fill;
}

// Places three nodes at -250, 0 and 250 with a segment between each pair. A segment is 170 wide
// and a node 90, so the left segment runs from -210 to -40 while the gap between its nodes runs
// from -205 to -45. The overlap of 5 at each end leaves no slit.
LevelBarUI* AddLevelBar(Transform* hud) {
  Transform* bar = UiFactory::Element("LevelBarUI", hud, UiPlace::At({0.5f, 1.0f}, {0.0f, -250.0f}, {640.0f, 100.0f}));
  auto* levelBar = bar->gameObject()->AddComponent<LevelBarUI>();
  levelBar->activeLevelSprite = engine::SpriteRegistry::Find(kLitNodeSprite);
  levelBar->leftBarFill = BarSegment("LeftBar", bar, -125.0f);
  levelBar->rightBarFill = BarSegment("RightBar", bar, 125.0f);
  // Each row points at the fields that its node fills, which lets one loop build all three.
  struct Node {
    const char* name;
    float x;
    engine::Ref<engine::Image>* image;
    engine::Ref<engine::Text>* text;
  };
  // The right node's image is not passed on to the level bar; this local only gives the loop a
  // place to write. It has to outlive the loop, as the table holds its address.
  engine::Ref<engine::Image> rightImage;
  const Node nodes[] = {{"LeftLevel", -250.0f, &levelBar->leftLevelImage, &levelBar->leftLevelTxt},
                        {"MiddleLevel", 0.0f, &levelBar->middleLevelImage, &levelBar->middleLevelTxt},
                        {"RightLevel", 250.0f, &rightImage, &levelBar->rightLevelTxt}};
  for (const Node& node : nodes) {
    engine::Image* image =
        UiFactory::Picture(node.name, bar, UiPlace::Centre({node.x, 0.0f}, {90.0f, 90.0f}), Color::White(), kNodeSprite);
    *node.image = image;
    *node.text = UiFactory::Label("Number", image->transform(), UiPlace::Stretch(), "", 44);
  }
  return levelBar;
}

// The no-change counter: baskets bought, the time left, the three stars and the hint and
// finish texts.
void AddNoChangeCounter(UIGamePlay* hud) {
  // This is the same spot as the level bar's and the move counter's, so they would cover one
  // another if shown together. All the parts below hang under the holder, so switching that one
  // object takes them with it.
  Transform* holder = UiFactory::Element("NoChangeCounter", hud->transform(), UiPlace::At({0.5f, 1.0f}, {0.0f, -250.0f}, {600.0f, 90.0f}));
  hud->achivementLevelNoChangeUI = holder->gameObject();
  // Baskets bought and the time left share the counter's line, clear of the level label below.
  hud->boughCountTxt = UiFactory::Label("Bought", holder, UiPlace::Centre({-150.0f, 0.0f}, {300.0f, 90.0f}), "", 60, UiFactory::kAccent);
  auto* counter = holder->gameObject()->AddComponent<GamePlayAchievementNoChange>();
  hud->GamePlayAchievementNoChange = counter;
  // The two labels halve the 600 wide holder: the bought count covers -300 to 0 and the time 0 to
  // 300.
  counter->countdownText = UiFactory::Label("Time", holder, UiPlace::Centre({150.0f, 0.0f}, {300.0f, 90.0f}), "", 56);
  // The stars go into the list from left to right, at x = -100, 0 and 100. The order matters,
  // because SetStars pairs the first entry with minFor1x, the second with minFor2x and the third
  // with minFor3x.
  for (int i = 0; i < 3; ++i) {
    engine::Image* back = UiFactory::Picture("Star", holder, UiPlace::Centre({-100.0f + 100.0f * static_cast<float>(i), -180.0f}, {90.0f, 90.0f}),
                                             kNode, ArtNames::kStar);
    engine::Image* fill = UiFactory::Picture("Fill", back->transform(), UiPlace::Stretch(), Color::White(), ArtNames::kStar);
    // The fill amount is not set here; the counter's Start empties each star.
    fill->SetType(engine::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Vertical);
    counter->stars.emplace_back(fill);
  }
  // The hint and the finish text share one place. The counter's Start hides the finish text, and
  // the hint goes at the first touch or, when its tutorial step is already complete, at once.
  counter->tutorialText =
      UiFactory::Label("Hint", holder, UiPlace::Centre({0.0f, -290.0f}, {800.0f, 70.0f}), "PAY EXACTLY, NO CHANGE!", 44)->gameObject();
  counter->finishText =
      UiFactory::Label("Finish", holder, UiPlace::Centre({0.0f, -290.0f}, {800.0f, 70.0f}), "TIME IS UP!", 56, UiFactory::kAccent)
          ->gameObject();
}

void AddChallengeCounters(UIGamePlay* hud) {
  engine::Text* moves =
      UiFactory::Label("MoveCounter", hud->transform(), UiPlace::At({0.5f, 1.0f}, {0.0f, -250.0f}, {600.0f, 90.0f}), "", 60,
                       UiFactory::kAccent);
  // One label serves as both the object to switch and the text to write, so this counter needs no
  // holder.
  hud->achivementLevelMoveUI = moves->gameObject();
  hud->moveTxt = moves;
  AddNoChangeCounter(hud);
}

// Stacks the paid, rewarded and free forms of one button, each stretched over the same 320 by 130
// place, and hands all three to the controller. None of them is switched off here.
void AddOrganizer(Transform* hud, UIManager* root) {
  Transform* place = UiFactory::Element("OrganizeMoneys", hud, UiPlace::At({1.0f, 0.0f}, {-190.0f, 150.0f}, {320.0f, 130.0f}));
  auto* organizer = place->gameObject()->AddComponent<OrganizeMoneysButtonController>();
  const UiPlace whole = UiPlace::Stretch();
  engine::Button* paid = HudButton("OrganizePaid", place, whole, "ORGANIZE", UiFactory::kAccent, 36);
  // Moves the caption 22 above the centre to make room for the price, which sits 30 below it.
  UiFactory::LabelOf(paid)->transform()->SetLocalPosition({0.0f, 22.0f, 0.0f});
  organizer->currencyText = UiFactory::Label("Price", paid->transform(), UiPlace::Centre({0.0f, -30.0f}, {280.0f, 50.0f}), "", 34,
                                             UiFactory::ReadableOn(UiFactory::kAccent));
  // The handlers capture a bare pointer. That holds because the buttons are children of the
  // organizer's own object and go when it goes.
  UiFactory::OnClick(paid, [organizer] { organizer->OnOrgnaizeButtonTap(); });
  organizer->organizeButtonWithCurrency = paid;

  engine::Button* rewarded = UiFactory::RewardedButton("OrganizeRewarded", place, whole, "ORGANIZE", root->AdIcons, 36, 45, 60);
  // RewardedButton is used here because it also takes the manager's ad icon list. The button does
  // not come through HudButton, so the touch disabler is added by hand.
  rewarded->gameObject()->AddComponent<UIButtonTouchDisabler>();
  UiFactory::OnClick(rewarded, [organizer] { organizer->OnRewardedButtonTap(); });
  organizer->organizeButtonRewarded = rewarded;

  engine::Button* free = HudButton("OrganizeFree", place, whole, "ORGANIZE\nFREE", UiFactory::kAccent, 36);
  UiFactory::OnClick(free, [organizer] { organizer->OnOrganizeFreeButtonTap(); });
  organizer->organizeFree = free;
  organizer->TutorialHandPos = free->transform();
}

// Sets up the clock with two marker elements for its resting places. Centred 170 inside the right
// edge, the 300 wide clock is in view from 320 to 20 before the edge; centred 220 beyond it, the
// clock lies 70 to 370 outside. The clock is created at the outer marker's position, so it starts
// out of view.
void AddDiscountTimer(Transform* hud) {
  Transform* area = UiFactory::Element("EventRewardUI", hud, UiPlace::Stretch());
  auto* timer = area->gameObject()->AddComponent<EventRewardUI>();
  timer->activePos = UiFactory::Element("ActivePos", area, UiPlace::At({1.0f, 1.0f}, {-170.0f, -420.0f}, {10.0f, 10.0f}));
  timer->deactivePos = UiFactory::Element("DeactivePos", area, UiPlace::At({1.0f, 1.0f}, {220.0f, -420.0f}, {10.0f, 10.0f}));
  engine::Image* clock = UiFactory::Picture("DiscountTimer", area, UiPlace::At({1.0f, 1.0f}, {220.0f, -420.0f}, {300.0f, 120.0f}),
                                            {0.1f, 0.1f, 0.1f, 0.9f});
  UiFactory::Label("Title", clock->transform(), UiPlace::Centre({0.0f, 32.0f}, {280.0f, 40.0f}), "SALE ENDS IN", 28,
                   UiFactory::kAccent);
  timer->discountEventTimeTxt =
      UiFactory::Label("Time", clock->transform(), UiPlace::Centre({0.0f, -18.0f}, {280.0f, 60.0f}), "", 50);
  // Starts beyond the right edge as well, 150 below the clock. The timer gets its transform,
  // through which it can be moved.
  engine::Button* discount = HudButton("DiscountForAllItem", area, UiPlace::At({1.0f, 1.0f}, {220.0f, -570.0f}, {300.0f, 120.0f}),
                                       "SALE FOR ALL", UiFactory::kRewarded, 36);
  UiFactory::OnClick(discount, [timer] { timer->DiscountForAllITemButtonClick(); });
  timer->discountForAllItem = discount->transform();
}

// The square of promoted videos in the bottom-left corner, under the table: the video's raw
// image (shown while a video plays) with its border, the child "Frame".
void AddCrossPromoSquare(Transform* hud) {
  constexpr float kSide = 250.0f;
  constexpr float kBorder = 8.0f;
  Transform* square = UiFactory::Element("CrossPromo", hud, UiPlace::At({0.0f, 0.0f}, {160.0f, 150.0f}, {kSide, kSide}));
  auto* video = square->gameObject()->AddComponent<engine::RawImage>();
  video->SetEnabled(false);
  square->gameObject()->AddComponent<UIButtonTouchDisabler>();
  Transform* frame = UiFactory::Element("Frame", square, UiPlace::Stretch());
  // The strips are centred on 125 + 4 = 129, so each covers 125 to 133 and touches the video
  // without hiding any of it. Top and bottom are 266 long to take in the corners, while the sides
  // stay at 250 so that the strips do not overlap.
  const float reach = kSide / 2 + kBorder / 2;
  for (const auto& [name, place] : {std::pair{"Top", UiPlace::Centre({0.0f, reach}, {kSide + 2 * kBorder, kBorder})},
                                    std::pair{"Bottom", UiPlace::Centre({0.0f, -reach}, {kSide + 2 * kBorder, kBorder})},
                                    std::pair{"Left", UiPlace::Centre({-reach, 0.0f}, {kBorder, kSide})},
                                    std::pair{"Right", UiPlace::Centre({reach, 0.0f}, {kBorder, kSide})}}) {
    UiFactory::Picture(name, frame, place, UiFactory::kAccent);
  }
  // Added last, when the raw image and the "Frame" child are both in place.
  square->gameObject()->AddComponent<Halvork::CrossPromo>();
}

// Assembles the play screen under one root stretched over the canvas. The manager is passed
// through because the organizer's rewarded button needs its ad icon list.
UIGamePlay* AddHud(Transform* canvas, UIManager* manager) {
  Transform* root = UiFactory::Element("UIGamePlay", canvas, UiPlace::Stretch());
  auto* hud = root->gameObject()->AddComponent<UIGamePlay>();
  engine::Button* home = HudButton("HomeButton", root, UiPlace::At({0.0f, 1.0f}, {100.0f, -110.0f}, {150.0f, 110.0f}), "HOME",
                                   UiFactory::kDecline, 34);
  UiFactory::OnClick(home, [hud] { hud->HomeButton(); });
  // The cast is unchecked and relies on UiFactory giving its elements a RectTransform.
  hud->HomeButtonTransform = static_cast<engine::RectTransform*>(home->transform());
  engine::Button* restart = HudButton("RestartButton", root, UiPlace::At({0.0f, 1.0f}, {270.0f, -110.0f}, {150.0f, 110.0f}),
                                      "RETRY", UiFactory::kDecline, 34);
  UiFactory::OnClick(restart, [hud] { hud->RestartButton(); });
  hud->ResetButtonTransform = static_cast<engine::RectTransform*>(restart->transform());
  AddLevelBar(root);
  engine::Text* level = UiFactory::Label("LevelNo", root, UiPlace::At({0.5f, 1.0f}, {0.0f, -340.0f}, {400.0f, 60.0f}), "", 40);
  // The component sits on the label's own object and is given that same label to write to.
  level->gameObject()->AddComponent<UIGameStart>()->levelNoText = level;
  AddChallengeCounters(hud);
  AddOrganizer(root, manager);
  auto* flying = UiFactory::Element("FlyingRewardUI", root, UiPlace::Stretch())->gameObject()->AddComponent<FlyingRewardUI>();
  // Has to be set before the start money is down, when ActivateTutorialCashRain may instantiate
  // it.
  flying->FlyingRewardTutorialTemplate = engine::Template(HudTemplates::TutorialCashRain);
  AddDiscountTimer(root);
  AddCrossPromoSquare(root);
  return hud;
}

}  // namespace

void BuildHudScreens(UIGameEnd* end, UIAchievementEnd* challengeEnd, UiFactory::AdIconList adIcons) {
  GameObject* canvas = UiFactory::Canvas("HudUI", 15);
  auto* root = canvas->AddComponent<UIManager>();
  // The list has to be in the manager before AddHud runs. The organizer's rewarded button is built
  // with the manager's list, and assigning this one afterwards would replace whatever had been
  // added to it.
  root->AdIcons = std::move(adIcons);
  root->UIGameEnd = end;
  root->UIAchievementEnd = challengeEnd;
  root->RewardButtonGlowImageTemplate = engine::Template(HudTemplates::RewardButtonGlow);
  root->UIGamePlay = AddHud(canvas->transform(), root);
  root->CurrencyCanvas = BuildCurrencyCounter();
  root->TutorialUI = BuildTutorialOverlay();
  // Made after the overlay, because the tutorial manager is given the same overlay that the
  // UIManager holds.
  auto* tutorial = engine::GameObject::Create("TutorialManager")->AddComponent<TutorialManager>();
  tutorial->TutorialUI = root->TutorialUI;
}

// Builds the counter on its own canvas and returns the component, which BuildHudScreens stores in
// the UIManager.
UICurrency* BuildCurrencyCounter() {
  GameObject* canvas = UiFactory::Canvas("CurrencyUI", 25);
  engine::Image* back = UiFactory::Picture("UICurrency", canvas->transform(),
                                           UiPlace::At({1.0f, 1.0f}, {-200.0f, -110.0f}, {330.0f, 100.0f}), {0.0f, 0.0f, 0.0f, 0.45f});
  // The collector and the counter share the back picture's object, so both live and hide with it.
  back->gameObject()->AddComponent<MoneyCollector>();
  auto* currency = back->gameObject()->AddComponent<UICurrency>();
  engine::Image* icon = UiFactory::Picture("CurrencyIcon", back->transform(),
                                           UiPlace::At({0.0f, 0.5f}, {50.0f, 0.0f}, {80.0f, 80.0f}), Color::White(), ArtNames::kCoin);
  currency->CurrencyIcon = static_cast<engine::RectTransform*>(icon->transform());
  // The label starts where the icon ends. Measured from the centre of the 330 wide back, the icon
  // covers -155 to -75 and the label, centred on 40 and 230 wide, covers -75 to 155.
  currency->currencyTxt = UiFactory::Label("Amount", back->transform(), UiPlace::Centre({40.0f, 0.0f}, {230.0f, 90.0f}), "", 48);
  return currency;
}

// Gives the overlay the transforms of its two pictures, the veil and the hand. The hand's pivot
// lies on the fingertip, 51 in from the left of its 170 width, so setting the hand's position puts
// the fingertip on that point without an offset.
TutorialUI* BuildTutorialOverlay() {
  GameObject* canvas = UiFactory::Canvas("TutorialCanvas", 40);
  Transform* root = UiFactory::Element("TutorialUI", canvas->transform(), UiPlace::Stretch());
  auto* overlay = root->gameObject()->AddComponent<TutorialUI>();
  overlay->bg = UiFactory::Picture("Background", root, UiPlace::Stretch(), {0.0f, 0.0f, 0.0f, 0.35f})->transform();
  // The hand's fingertip is its picture's point: 30 % in from the left, at the top.
  overlay->hand = UiFactory::Picture("Hand", root, UiPlace::Centre({0.0f, 0.0f}, {170.0f, 170.0f}).WithPivot({0.3f, 1.0f}),
                                     Color::White(), ArtNames::kHand)
                      ->transform();
  return overlay;
}
