/*
 * Builds the panels shown when a level ends and wires their buttons to the screen components that
 * run them. BuildLevelEndScreens makes one container, has a helper build each panel inside it, and
 * stores the results on UIGameEnd before installing its hooks. Panels start hidden, as do most of
 * their buttons, so the screen components decide what appears and when. The same ad icon list
 * passes by reference through every panel that has a rewarded button. BuildMultiplierBar can also
 * be called on its own, and draws its payout zones from the same shares it hands to the bar.
 */
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/vertical_layout_group.h"
#include "game/content/art_names.h"
#include "game/piggy_bank/multiplier_bar.h"
#include "game/piggy_bank/piggy_bank_ui.h"
#include "game/screens/change_ui_text_outline_color.h"
#include "game/screens/end_fail_ui.h"
#include "game/screens/end_gift_box_ui.h"
#include "game/screens/end_money_ui.h"
#include "game/screens/end_piggy_ui.h"
#include "game/screens/end_vip_ui.h"
#include "game/screens/game_screens.h"
#include "game/screens/player_name.h"
#include "game/screens/ui_factory.h"
#include "game/screens/ui_game_end.h"
#include "game/screens/world_wide_ui.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;

constexpr const char* kRankingRow = "Screens/WorldWideUserContent";
// The gift box's shape, darkened, under the picture of the box being filled.
constexpr const char* kGiftBoxShadow = "Sprites/GiftBoxes/Red";
// The second chance's clock: a disc emptying as a pie over a darker one.
constexpr const char* kTimerBack = "Sprites/UI/LevelNode";
constexpr const char* kTimerFace = "Sprites/UI/LevelNodeActive";

// The multiplier bar is a dial: zones fanned out around the pointer's foot, which sits
// `kDialPivotLift` above the bottom middle of the bar and swings `kDialEdgeDegrees` either way.
constexpr float kDialRadius = 280;
// The whole swing is twice this, 120 degrees, centred on straight up.
constexpr float kDialEdgeDegrees = 60;
constexpr float kDialPivotLift = 10;
// The height is 280 plus 20, which leaves 10 below the pivot and 10 above the top of the arc. At
// 60 degrees the arc reaches about 242 to either side, so it fits in the 600 width.
constexpr glm::vec2 kDialSize{600.0f, kDialRadius + 2 * kDialPivotLift};
// The pointer's tip stands inside the zones and leaves their labels, further out, readable.
constexpr float kDialPointerLength = 0.62f * kDialRadius;
// The labels are centred 229.6 from the pivot and the pointer's tip ends at 173.6. That leaves 56
// between them, more than half the 60 height of a label box.
constexpr float kDialLabelRadius = 0.82f * kDialRadius;
constexpr float kDialHubSide = 44;
// A zone is drawn as wedges of at most this many degrees (and an overlap), each cut from a
// square as wide as the dial: a wedge's outer edge then stays within about half a percent of the
// circle.
constexpr float kDialSliceDegrees = 4;
constexpr float kDialSliceOverlapDegrees = 2;
// Radial fills start at the top edge with this origin.
constexpr engine::FillOrigin kFillFromTop = 2;
constexpr glm::vec2 kRowSize{860.0f, 110.0f};
constexpr float kRowSpacing = 10;

// A full-screen panel, hidden until the container opens it. A dimmed one covers the table.
Transform* AddPanel(const char* name, Transform* parent, bool dimmed = true) {
  // An undimmed panel gets a fully transparent back, so the scene stays visible behind it. Since
  // the whole panel is inactive, whatever is added under it stays unseen until the panel is
  // activated, even a button that is active itself.
  engine::Image* back = UiFactory::Picture(name, parent, UiPlace::Stretch(), dimmed ? UiFactory::kDim : Color{0, 0, 0, 0}, {}, dimmed);
  back->gameObject()->SetActive(false);
  return back->transform();
}

// Every panel's title stands under the top bar, where the currency counter leaves it room.
engine::Text* AddTitle(Transform* panel, Caption caption) {
  engine::Text* title = UiFactory::Label("Title", panel, UiFactory::TitlePlace(), caption, UiFactory::kTitleSize, UiFactory::kAccent);
  auto* outline = title->gameObject()->AddComponent<ChangeUITextOutlineColor>();
  outline->OutlineColor = {0.1f, 0.1f, 0.12f};
  outline->Bold = true;
  return title;
}

// `label`: a Caption, or the text of a button whose label the screen writes itself.
template <class L>
engine::Button* AddRewardedButton(const char* name, Transform* panel, glm::vec2 at, L label, UiFactory::AdIconList& adIcons) {
  return UiFactory::RewardedButton(name, panel, UiPlace::Centre(at, UiFactory::kOfferButtonSize), label, adIcons);
}

template <class L>
engine::Button* AddPlainButton(const char* name, Transform* panel, glm::vec2 at, L label, Color color = UiFactory::kDecline) {
  return UiFactory::Button(name, panel, UiPlace::Centre(at, {480.0f, 120.0f}), label, color, 40);
}

// A button hidden until its panel shows it.
template <class Panel>
GameObject* Hidden(engine::Button* button, Panel* panel, void (Panel::*tap)()) {
  // The click handler keeps a plain pointer to the panel's component. That holds as long as the
  // button sits under that same panel, as it does for every call here, so pass only a component
  // that lives at least as long as the button.
  UiFactory::OnClick(button, [panel, tap] { (panel->*tap)(); });
  button->gameObject()->SetActive(false);
  return button->gameObject();
}

// Builds the piggy bank's money and fill display straight under the container rather than inside
// one of the panels, so opening or closing a panel does not affect it. It has two roots, the
// display and the tap hint, and both start hidden.
PiggyBankUI* AddPiggyDisplay(Transform* container) {
  // Under the top bar: the bank's money, and under it the fill bar with its percentage badge.
  engine::RectTransform* root = UiFactory::Element("PiggyBankUI", container, UiPlace::At({0.5f, 1.0f}, {0.0f, -340.0f}, {900.0f, 260.0f}));
  auto* display = root->gameObject()->AddComponent<PiggyBankUI>();
  UiFactory::Picture("Coin", root, UiPlace::Centre({-170.0f, 70.0f}, {80.0f, 80.0f}), Color::White(), ArtNames::kCoin);
  display->moneyAmountTxt = UiFactory::Label("MoneyAmount", root, UiPlace::Centre({60.0f, 70.0f}, {340.0f, 90.0f}), "0", 64);
  engine::Image* bar = UiFactory::Picture("Bar", root, UiPlace::Centre({0.0f, -60.0f}, {800.0f, 56.0f}), {0.25f, 0.25f, 0.3f});
  engine::Image* fill = UiFactory::Picture("Fill", bar->transform(), UiPlace::Stretch(4), {0.96f, 0.55f, 0.7f});
  fill->SetType(engine::ImageType::Filled);
  fill->SetFillMethod(engine::FillMethod::Horizontal);
  fill->SetFillAmount(0);
  display->piggyBankSliderFill = fill;
  // The limits are half the bar's width of 800 to either side of its middle, and the badge starts
  // at the left one to match the empty fill. If the bar's width changes, both limits and the
  // badge's starting place have to change with it.
  display->BaloonLimitXMin = -400;
  display->BaloonLimitMax = 400;
  engine::Image* balloon = UiFactory::Picture("Baloon", bar->transform(), UiPlace::Centre({-400.0f, 0.0f}, {140.0f, 76.0f}), UiFactory::kAccent);
  // The cast relies on every object made by UiFactory having a RectTransform as its transform.
  display->Baloon = static_cast<engine::RectTransform*>(balloon->transform());
  display->percantageText = UiFactory::Label("Percentage", balloon->transform(), UiPlace::Stretch(), "%0", 36, UiFactory::kInk);
  // The hint's parent is the container and not the display's root, so hiding the root does not
  // hide the hint. That is why it is switched off separately and kept in its own field.
  engine::RectTransform* hand = UiFactory::Element("CrackHand", container, UiPlace::Centre({240.0f, 160.0f}, {420.0f, 120.0f}));
  UiFactory::Label("TapText", hand, UiPlace::Stretch(), Caption{"end_tap_to_crack"}, 48, UiFactory::kAccent);
  // The hand points down at the bank under the hint.
  engine::Image* pointing = UiFactory::Picture("Hand", hand, UiPlace::Centre({0.0f, -150.0f}, {150.0f, 150.0f}), Color::White(), ArtNames::kHand);
  pointing->transform()->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
  hand->gameObject()->SetActive(false);
  display->crackHand = hand->gameObject();
  root->gameObject()->SetActive(false);
  return display;
}

EndVipUI* AddVipPanel(Transform* container, UiFactory::AdIconList& adIcons) {
  Transform* panel = AddPanel("EndVipUI", container, false);
  auto* vip = panel->gameObject()->AddComponent<EndVipUI>();
  AddTitle(panel, Caption{"end_vip_title"});
  // Both buttons start hidden, so opening the panel alone offers nothing to tap until the
  // component shows them.
  vip->RewardButton = Hidden(AddRewardedButton("RewardButton", panel, {0.0f, -560.0f}, Caption{"end_open_it"}, adIcons), vip, &EndVipUI::OnRewardButtonTap);
  vip->NoThanksButton = Hidden(AddPlainButton("NoThanksButton", panel, {0.0f, -740.0f}, Caption{"end_no_thanks"}), vip, &EndVipUI::OnNoThanksButtonTap);
  return vip;
}

EndPiggyUI* AddPiggyPanel(Transform* container, UiFactory::AdIconList& adIcons) {
  Transform* panel = AddPanel("EndPiggyUI", container, false);
  auto* piggy = panel->gameObject()->AddComponent<EndPiggyUI>();
  piggy->piggyRewardButton = Hidden(AddRewardedButton("PiggyRewardButton", panel, {0.0f, -560.0f}, Caption{"end_get_3x"}, adIcons), piggy, &EndPiggyUI::OnPiggy3xButtonTap);
  // The free button stands exactly where the rewarded one does. They are two forms of one offer,
  // and showing both would stack them.
  piggy->piggyRewardFreeButton =
      Hidden(AddPlainButton("PiggyRewardFreeButton", panel, {0.0f, -560.0f}, Caption{"end_get_2x_free"}, UiFactory::kRewarded), piggy,
             &EndPiggyUI::OnPiggyFreeButtonTap);
  piggy->piggyNoThanksButton =
      Hidden(AddPlainButton("PiggyNoThanksButton", panel, {0.0f, -740.0f}, Caption{"end_no_thanks"}), piggy, &EndPiggyUI::OnPiggyNoThanksButtonTap);
  // Continue runs the same handler as the no-thanks button. It differs only in its label, colour
  // and place, so a change to that handler affects both ways out of the panel.
  piggy->piggyContinueButton =
      Hidden(AddPlainButton("PiggyContinueButton", panel, {0.0f, -640.0f}, Caption{"end_continue"}, UiFactory::kAccent), piggy,
             &EndPiggyUI::OnPiggyNoThanksButtonTap);
  return piggy;
}

EndMoneyUI* AddMoneyPanel(Transform* container, UiFactory::AdIconList& adIcons) {
  Transform* panel = AddPanel("EndMoneyUI", container);
  auto* money = panel->gameObject()->AddComponent<EndMoneyUI>();
  AddTitle(panel, Caption{"end_piggy_cracked_title"});
  money->endMoneyTxt = UiFactory::Label("EndMoney", panel, UiPlace::Centre({0.0f, 420.0f}, {900.0f, 140.0f}), "", 110);
  money->multiplierBar = BuildMultiplierBar(panel, {0.0f, 60.0f});
  // The buttons are kept as Button pointers for a moment because the bar needs their labels, while
  // Hidden returns only the game object. The bar receives both labels so that it can write the
  // current claim on whichever button is showing; GET is just the starting text.
  engine::Button* ad = AddRewardedButton("MoneyAdRewardButton", panel, {0.0f, -360.0f}, "GET", adIcons);
  engine::Button* free = AddPlainButton("MoneyFreeRewardButton", panel, {0.0f, -360.0f}, "GET", UiFactory::kRewarded);
  money->multiplierBar->ClaimTextAd = UiFactory::LabelOf(ad);
  money->multiplierBar->ClaimTextFree = UiFactory::LabelOf(free);
  money->moneyAdRewardButton = Hidden(ad, money, &EndMoneyUI::OnMoneyRewardButtonTap);
  money->moneyFreeRewardButton = Hidden(free, money, &EndMoneyUI::OnMoneyFreeButtonTap);
  money->moneyNoThanksButton = Hidden(AddPlainButton("MoneyNoThanksButton", panel, {0.0f, -540.0f}, Caption{"end_no_thanks"}), money,
                                      &EndMoneyUI::OnMoneyNoThanksButtonTap);
  return money;
}

void RegisterRankingRow() {
  // The row's name can be registered already when the screens are built again, and in that case
  // the existing registration is kept.
  if (engine::Template::Exists(kRankingRow)) return;
  engine::Template::Register(kRankingRow, [] {
    GameObject* root = GameObject::Create("WorldWideUserContent");
    engine::RectTransform* rect = engine::RectTransform::Ensure(root);
    // The row hangs from the top middle of its parent, which matches the list it is put in.
    rect->Place({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, kRowSize);
    auto* row = root->AddComponent<WorldWideUserContent>();
    // A row carries both looks, one for invented players and one for the real player. Each name
    // sits under its own background, so switching one background on and the other off swaps the
    // name as well. Rank and points belong to the row itself and are made after the backgrounds,
    // so they show over either.
    row->fakeUser = UiFactory::Picture("FakeUser", rect, UiPlace::Stretch(), {0.24f, 0.27f, 0.35f})->gameObject();
    // The player's own row stands out in a deep violet that white text, the green dollar and the
    // typed name all read on.
    row->player = UiFactory::Picture("Player", rect, UiPlace::Stretch(), {0.5f, 0.22f, 0.68f, 0.95f})->gameObject();
    row->rankNoText = UiFactory::Label("Rank", rect, UiPlace::At({0.0f, 0.5f}, {110.0f, 0.0f}, {200.0f, 90.0f}), "#1", 44);
    row->userNameText = UiFactory::Label("Name", row->fakeUser->transform(), UiPlace::At({0.5f, 0.5f}, {-30.0f, 0.0f}, {380.0f, 90.0f}), "", 40);
    row->userPointText = UiFactory::Label("Points", rect, UiPlace::At({1.0f, 0.5f}, {-140.0f, 0.0f}, {260.0f, 90.0f}), "", 40);
    engine::Text* typed = UiFactory::Label("NameField", row->player->transform(), UiPlace::At({0.5f, 0.5f}, {-30.0f, 0.0f}, {380.0f, 90.0f}), "", 40,
                                           Color::White());
    // The input field edits the label it sits on, so the typed name appears in the same place and
    // size as the names in the other rows. Its character limit comes from PlayerName, which keeps
    // the two in step.
    auto* field = typed->gameObject()->AddComponent<engine::InputField>();
    field->SetTextComponent(typed);
    field->SetCharacterLimit(static_cast<int>(PlayerName::kMaxCharacters));
    row->nameInputField = field;
    return root;
  });
}

WorldWideUI* AddRankingPanel(Transform* container) {
  // The row template is registered before the panel stores a reference to it by name further down.
  RegisterRankingRow();
  Transform* panel = AddPanel("WorldWideUI", container);
  auto* ranking = panel->gameObject()->AddComponent<WorldWideUI>();
  AddTitle(panel, Caption{"end_ranking_title"});
  engine::Image* view = UiFactory::Picture("Viewport", panel, UiPlace::Centre({0.0f, 40.0f}, {900.0f, 1200.0f}), {0.1f, 0.1f, 0.14f, 0.9f});
  // The mask cuts off rows outside the viewport, which is what lets the list be longer than the
  // panel.
  view->gameObject()->AddComponent<engine::RectMask>();
  // The list starts with no height and has its pivot at the top, so its top edge stays on the
  // viewport's as rows are added below. Ten rows of 110 with nine gaps of 10 take 1190, which just
  // fits the viewport's 1200.
  engine::RectTransform* list = UiFactory::Element("Content", view->transform(), UiPlace::At({0.5f, 1.0f}, {0.0f, 0.0f}, {kRowSize.x, 0.0f}).WithPivot({0.5f, 1.0f}));
  list->gameObject()->AddComponent<engine::VerticalLayoutGroup>()->SetSpacing(kRowSpacing);
  ranking->contentParent = list;
  ranking->worldWideUserContentTemplate = engine::Template(kRankingRow);
  engine::Button* next = AddPlainButton("ContinueButton", panel, {0.0f, -720.0f}, Caption{"end_continue"}, UiFactory::kAccent);
  UiFactory::OnClick(next, [ranking] { ranking->OnContinueButtonTap(); });
  // Continue is wired by hand rather than through Hidden because the ranking screen keeps the
  // Button itself and not its game object.
  next->gameObject()->SetActive(false);
  ranking->Continuebutton = next;
  return ranking;
}

EndGiftBoxUI* AddGiftBoxPanel(Transform* container, UiFactory::AdIconList& adIcons) {
  Transform* panel = AddPanel("EndGiftBoxUI", container);
  auto* gift = panel->gameObject()->AddComponent<EndGiftBoxUI>();
  AddTitle(panel, Caption{"end_gift_box_title"});
  gift->giftBoxUniquieNameTxt = UiFactory::Label("GiftBoxName", panel, UiPlace::At({0.5f, 1.0f}, {0.0f, -370.0f}, {900.0f, 100.0f}), "",
                                                 UiFactory::kHeadingSize);
  // The box's picture in shadow, filled with its colours from the bottom up as it fills.
  engine::RectTransform* picture = UiFactory::Element("BoxPicture", panel, UiPlace::Centre({0.0f, 300.0f}, {440.0f, 440.0f}));
  UiFactory::Picture("BoxBack", picture, UiPlace::Stretch(), {0.3f, 0.3f, 0.36f}, kGiftBoxShadow);
  // The filled picture lies exactly over the shadow, so the part not yet filled shows the shadow
  // beneath. It gets no sprite here, since that depends on which box is being filled.
  engine::Image* fill = UiFactory::Picture("BoxFill", picture, UiPlace::Stretch(), Color::White());
  fill->SetType(engine::ImageType::Filled);
  fill->SetFillMethod(engine::FillMethod::Vertical);
  fill->SetFillAmount(0);
  gift->giftBoxFillImage = fill;
  gift->giftBoxProgressTxt = UiFactory::Label("Progress", panel, UiPlace::Centre({0.0f, 30.0f}, {400.0f, 90.0f}), "0", 72);
  engine::RectTransform* slots = UiFactory::Element("ItemSlots", panel, UiPlace::Centre({0.0f, -160.0f}, {720.0f, 220.0f}));
  for (int i = 0; i < 3; ++i) {
    // A slot the box has no item for keeps the mystery card.
    gift->giftItems.push_back(UiFactory::Picture("Slot" + std::to_string(i), slots,
                                                 UiPlace::Centre({-240.0f + 240.0f * static_cast<float>(i), 0.0f}, {200.0f, 200.0f}), Color::White(),
                                                 ArtNames::kScratchCard));
  }
  // Five buttons share two places: the two rewarded ones at -420 and the three ways out at -600.
  // Only one button per place can be shown at a time without overlap. All three ways out run
  // OnGiftBoxContinueButtonTap, so that handler cannot tell from the call which of them was
  // tapped.
  gift->giftBoxRewardButton = Hidden(AddRewardedButton("GiftBoxRewardButton", panel, {0.0f, -420.0f}, Caption{"end_claim"}, adIcons), gift,
                                     &EndGiftBoxUI::OnGiftBoxRewardButtonTap);
  gift->giftBoxNoThanksButton = Hidden(AddPlainButton("GiftBoxNoThanksButton", panel, {0.0f, -600.0f}, Caption{"end_no_thanks"}), gift,
                                       &EndGiftBoxUI::OnGiftBoxContinueButtonTap);
  gift->giftBoxGetNowRewardButton = Hidden(AddRewardedButton("GiftBoxGetNowButton", panel, {0.0f, -420.0f}, Caption{"end_open_now"}, adIcons), gift,
                                           &EndGiftBoxUI::OnGetNowRewardButtonTap);
  gift->giftBoxContinueButton = Hidden(AddPlainButton("GiftBoxContinueButton", panel, {0.0f, -600.0f}, Caption{"end_continue"}), gift,
                                       &EndGiftBoxUI::OnGiftBoxContinueButtonTap);
  gift->giftBoxContinueAfterClaimButton =
      Hidden(AddPlainButton("GiftBoxContinueAfterClaimButton", panel, {0.0f, -600.0f}, Caption{"end_continue"}, UiFactory::kAccent), gift,
             &EndGiftBoxUI::OnGiftBoxContinueButtonTap);
  return gift;
}

EndFailUI* AddFailPanel(Transform* container, UiFactory::AdIconList& adIcons) {
  Transform* panel = AddPanel("EndFailUI", container);
  auto* fail = panel->gameObject()->AddComponent<EndFailUI>();
  AddTitle(panel, Caption{"end_out_of_money_title"});
  engine::Image* ring = UiFactory::Picture("TimerBack", panel, UiPlace::Centre({0.0f, 180.0f}, {320.0f, 320.0f}), Color::White(), kTimerBack);
  // The bright face covers the darker ring completely while full, and the ring shows through as it
  // empties. The number is added after the face, so it is drawn on top.
  engine::Image* fill = UiFactory::Picture("TimerFill", ring->transform(), UiPlace::Stretch(), Color::White(), kTimerFace);
  fill->SetType(engine::ImageType::Filled);
  fill->SetFillMethod(engine::FillMethod::Radial360);
  fail->timerFillImg = fill;
  fail->timerTxt = UiFactory::Label("TimerText", ring->transform(), UiPlace::Stretch(), "9", 120, UiFactory::kInk);
  // Unlike the buttons of the other panels, these two are not hidden one by one, so they appear
  // together with the panel unless the component hides them.
  engine::Button* cash = AddRewardedButton("AddMoreCashButton", panel, {0.0f, -180.0f}, Caption{"end_add_more_cash"}, adIcons);
  UiFactory::OnClick(cash, [fail] { fail->OnAddCashRewardButtonClick(); });
  fail->addMoreCashButton = cash->gameObject();
  engine::Button* retry = AddPlainButton("RetryButton", panel, {0.0f, -400.0f}, Caption{"end_retry"});
  UiFactory::OnClick(retry, [fail] { fail->RetryButtonClick(); });
  fail->retryButton = retry->gameObject();
  return fail;
}

}  // namespace

// Builds the dial in three layers, each drawn over the last: the zones with their labels, the
// pointer, and the cap on its foot. The edges come first because every zone's angles are measured
// between their rotations.
MultiplierBar* BuildMultiplierBar(Transform* panel, glm::vec2 at) {
  engine::RectTransform* root = UiFactory::Element("MultiplierBar", panel, UiPlace::Centre(at, kDialSize));
  auto* bar = root->gameObject()->AddComponent<MultiplierBar>();
  const glm::vec2 pivot{0.0f, kDialPivotLift};
  // An edge is a small empty element whose rotation is all that matters here. Positive angles turn
  // counterclockwise, so the left edge has the positive one.
  auto edge = [root, pivot](const char* name, float degrees) {
    engine::RectTransform* e = UiFactory::Element(name, root, UiPlace::At({0.5f, 0.0f}, pivot, {4.0f, 4.0f}));
    e->SetLocalEulerAngles({0.0f, 0.0f, degrees});
    return e;
  };
  bar->LeftEdge = edge("LeftEdge", kDialEdgeDegrees);
  bar->RightEdge = edge("RightEdge", -kDialEdgeDegrees);
  const glm::quat left = bar->LeftEdge->localRotation(), right = bar->RightEdge->localRotation();

  struct Zone {
    float from, to, value;
    Color color;
  };
  // The shares have to run from 0 to 1 without gaps and in order from left to right. The overlap
  // below relies on that order, as each zone must be drawn over the end of the one before it. The
  // highest value sits in the middle and the lower ones mirror each other.
  const Zone zones[] = {{0.0f, 0.2f, 2, {0.3f, 0.6f, 0.9f}},  {0.2f, 0.4f, 3, {0.3f, 0.8f, 0.4f}},
                        {0.4f, 0.6f, 5, UiFactory::kAccent},    {0.6f, 0.8f, 3, {0.3f, 0.8f, 0.4f}},
                        {0.8f, 1.0f, 2, {0.3f, 0.6f, 0.9f}}};
  for (std::size_t i = 0; i < std::size(zones); ++i) {
    const Zone& zone = zones[i];
    bar->MultiplierBarParts.push_back({{zone.from, zone.to}, zone.value});
    // Each zone covers the pointer's turns that read its shares, so what the pointer stands
    // on is what it pays.
    const float a = MultiplierBar::DegreesAtShare(left, right, zone.from);
    const float b = MultiplierBar::DegreesAtShare(left, right, zone.to);
    // Taking the larger angle and the absolute difference means the wedges start at the zone's
    // left side, whichever of its two shares gives the greater angle.
    const float high = std::max(a, b), sweep = std::abs(a - b);
    engine::RectTransform* area = UiFactory::Element("Zone" + std::to_string(i), root, UiPlace::Stretch());
    // The count is rounded up, so no wedge is wider than the limit: a sweep of 10 degrees gives 3
    // wedges of about 3.3 degrees. At least one wedge is drawn even for a zone with no width.
    const int slices = std::max(1, static_cast<int>(std::ceil(sweep / kDialSliceDegrees)));
    const float step = sweep / static_cast<float>(slices);
    const bool lastZone = i + 1 == std::size(zones);
    for (int k = 0; k < slices; ++k) {
      // Each wedge reaches a little into the next one, which is drawn over it, so no seam
      // shows between them; only the dial's far end is not passed.
      const float overlap = k + 1 < slices || !lastZone ? kDialSliceOverlapDegrees : 0.0f;
      engine::Image* slice =
          UiFactory::Picture("Slice", area, UiPlace::At({0.5f, 0.0f}, pivot, glm::vec2(2 * kDialRadius)), zone.color);
      slice->SetType(engine::ImageType::Filled);
      slice->SetFillMethod(engine::FillMethod::Radial360);
      slice->SetFillOrigin(kFillFromTop);
      slice->SetFillClockwise(true);
      // The fill is a share of the full circle. A step of 4 degrees with 2 of overlap fills 6 /
      // 360, about 0.017.
      slice->SetFillAmount((step + overlap) / 360.0f);
      // The fill runs clockwise from the top of the turned picture, so each wedge starts at its
      // own angle and covers the smaller angles after it. Going up in k therefore moves from left
      // to right across the zone.
      slice->transform()->SetLocalEulerAngles({0.0f, 0.0f, high - step * static_cast<float>(k)});
    }
    const float middle = glm::radians(high - sweep / 2);
    // Angles are measured from straight up and grow counterclockwise, hence the negative sine. A
    // middle of 0 puts the label directly above the pivot, and a middle of 30 degrees puts it
    // about 115 to the left and 199 above the pivot.
    const glm::vec2 label = pivot + kDialLabelRadius * glm::vec2(-std::sin(middle), std::cos(middle));
    UiFactory::Label("Value", area, UiPlace::At({0.5f, 0.0f}, label, {120.0f, 60.0f}), MultiplierBar::ZoneText(zone.value), 40,
                     Color::Black());
  }
  engine::Image* pointer =
      UiFactory::Picture("Pointer", root, UiPlace::At({0.5f, 0.0f}, pivot, {16.0f, kDialPointerLength}).WithPivot({0.5f, 0.0f}),
                         Color::White());
  bar->Pointer = pointer->transform();
  // The cap on the pointer's foot, where the thin tips of the wedges meet.
  engine::Image* hub = UiFactory::Picture("Hub", root, UiPlace::At({0.5f, 0.0f}, pivot, glm::vec2(kDialHubSide)), Color::White());
  // Turned by 45 degrees, the square cap shows as a diamond.
  hub->transform()->SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
  bar->PointerRotateSpeed = 150;
  return bar;
}

// Later panels are drawn over earlier ones, as they share one parent, so the order of these calls
// is also their stacking order. The piggy bank display is made first and lies beneath every panel.
UIGameEnd* BuildLevelEndScreens(Transform* canvas, UiFactory::AdIconList& adIcons) {
  Transform* container = UiFactory::Element("UIGameEnd", canvas, UiPlace::Stretch());
  auto* end = container->gameObject()->AddComponent<UIGameEnd>();
  end->PiggyBankUI = AddPiggyDisplay(container);
  end->EndVipUI = AddVipPanel(container, adIcons);
  end->EndPiggyUI = AddPiggyPanel(container, adIcons);
  end->EndMoneyUI = AddMoneyPanel(container, adIcons);
  end->WorldWideUI = AddRankingPanel(container);
  end->EndGiftBoxUI = AddGiftBoxPanel(container, adIcons);
  end->EndFailUI = AddFailPanel(container, adIcons);
  // The hooks go in last, once all seven screen fields are set, so nothing they trigger can find a
  // panel still unassigned.
  end->InstallHooks();
  return end;
}
