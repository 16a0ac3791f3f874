#include "game/screens/game_screens.h"

#include "engine/ui/image.h"
#include "game/screens/end_fail_ui.h"
#include "game/screens/hud_screens.h"
#include "game/screens/ui_factory.h"
#include "game/screens/ui_game_end.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;

constexpr const char* kAdIcon = "Sprites/UI/AdIcon";

// A full-screen panel over a dimmed background, hidden until the container opens it.
Transform* AddPanel(const char* name, Transform* parent) {
  engine::Image* dim = UiFactory::Picture(name, parent, UiPlace::Stretch(), UiFactory::kDim, {}, true);
  dim->gameObject()->SetActive(false);
  return dim->transform();
}

engine::Text* AddTitle(Transform* panel, const char* text, float y) {
  return UiFactory::Label("Title", panel, UiPlace::Centre({0.0f, y}, {900.0f, 120.0f}), text, 72, UiFactory::kAccent);
}

// A rewarded-offer button: green, with the ad icon at its left.
engine::Button* AddRewardedButton(const char* name, Transform* panel, glm::vec2 at, const char* label) {
  engine::Button* button = UiFactory::Button(name, panel, UiPlace::Centre(at, {640.0f, 150.0f}), label, UiFactory::kRewarded);
  UiFactory::Picture("AdIcon", button->transform(), UiPlace::At({0.0f, 0.5f}, {70.0f, 0.0f}, {80.0f, 80.0f}),
                     Color::White(), kAdIcon);
  return button;
}

engine::Button* AddPlainButton(const char* name, Transform* panel, glm::vec2 at, const char* label) {
  return UiFactory::Button(name, panel, UiPlace::Centre(at, {480.0f, 120.0f}), label, UiFactory::kDecline, 40);
}

EndFailUI* AddFailPanel(Transform* container) {
  Transform* panel = AddPanel("EndFailUI", container);
  auto* fail = panel->gameObject()->AddComponent<EndFailUI>();
  AddTitle(panel, "OUT OF MONEY!", 520.0f);
  engine::Image* ring = UiFactory::Picture("TimerBack", panel, UiPlace::Centre({0.0f, 180.0f}, {320.0f, 320.0f}), {0.3f, 0.3f, 0.35f});
  engine::Image* fill = UiFactory::Picture("TimerFill", ring->transform(), UiPlace::Stretch(), UiFactory::kAccent);
  fill->SetType(engine::ImageType::Filled);
  fill->SetFillMethod(engine::FillMethod::Radial360);
  fail->timerFillImg = fill;
  fail->timerTxt = UiFactory::Label("TimerText", ring->transform(), UiPlace::Stretch(), "9", 120);
  engine::Button* cash = AddRewardedButton("AddMoreCashButton", panel, {0.0f, -180.0f}, "ADD MORE CASH");
  UiFactory::OnClick(cash, [fail] { fail->OnAddCashRewardButtonClick(); });
  fail->addMoreCashButton = cash->gameObject();
  engine::Button* retry = AddPlainButton("RetryButton", panel, {0.0f, -400.0f}, "RETRY");
  UiFactory::OnClick(retry, [fail] { fail->RetryButtonClick(); });
  fail->retryButton = retry->gameObject();
  return fail;
}

}  // namespace

void BuildGameScreens() {
  GameObject* canvas = UiFactory::Canvas("GameUI", 20);
  Transform* container = UiFactory::Element("UIGameEnd", canvas->transform(), UiPlace::Stretch());
  auto* end = container->gameObject()->AddComponent<UIGameEnd>();
  end->EndFailUI = AddFailPanel(container);
  BuildHudScreens(end);
}
