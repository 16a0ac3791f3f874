/*
 * Shows a smoothed frame rate as text on a box above the game. Awake builds the objects, Update
 * averages and refreshes the number, and Place sizes everything from the screen. Update uses the
 * label unchecked, so Awake must have run first.
 */
#include "sdk/facade/fps_counter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/screen/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Vexta {

void FPSCounter::Awake() {
  engine::RectTransform::Ensure(gameObject());
  gameObject()->AddComponent<engine::Canvas>()->SetSortingOrder(32000);  // above the game's own canvases
  engine::GameObject* button = engine::GameObject::Create("Button", transform());
  button_ = engine::RectTransform::Ensure(button);
  button->AddComponent<engine::Image>()->SetColor(engine::Color(0.2f, 0.2f, 0.2f, 0.8f));
  button->AddComponent<engine::Button>();
  engine::GameObject* label = engine::GameObject::Create("Label", button->transform());
  engine::RectTransform::Ensure(label)->Place({0, 0}, {1, 1}, {0, 0}, {0, 0});
  label_ = label->AddComponent<engine::Text>();
  label_->SetAlignment(engine::TextAlignment::MiddleCenter);
  label_->SetRaycastTarget(false);
  label_->SetText(std::to_string(fps));
  Place();
}

void FPSCounter::SetPosition(float newX, float newY) {
  x = newX;
  y = newY;
  Place();
}

void FPSCounter::Place() {
  // SetPosition may come before Awake; the position is then only stored, and Awake applies it.
  if (!button_) return;
  const float width = static_cast<float>(engine::Screen::width());
  const float height = static_cast<float>(engine::Screen::height());
  button_->SetPivot({0, 1});
  // y counts down from the top, so (0, 0) is the top left corner. A 1000 by 2000 screen gives a
  // 200 by 200 box and font size 100.
  button_->Place({x, 1 - y}, {x, 1 - y}, {0, 0}, {0.2f * width, 0.1f * height});
  label_->SetFontSize(std::max(1, static_cast<int>(0.05f * height)));
}

void FPSCounter::Update() {
  const float frameTime = engine::Time::unscaledDeltaTime();
  // A frame without elapsed time says nothing about the rate (and would divide by zero).
  if (frameTime <= 0) return;
  // With a factor of 0.9, an average of 60 and a frame of 0.05 s (20 per second), the new average
  // is 54 + 2 = 56.
  _averageFps = _expSmoothingFactor * _averageFps + (1 - _expSmoothingFactor) / frameTime;
  if (_timeSinceUpdate < _refreshFrequency) {
    _timeSinceUpdate += engine::Time::deltaTime();
  } else {
    // So 58.5 shows 58 and 59.5 shows 60.
    fps = static_cast<int>(std::nearbyint(_averageFps));  // the default rounding: halves to even
    _timeSinceUpdate = 0;
    label_->SetText(std::to_string(fps));
  }
  // Repeated here so that the box follows a change of screen size.
  Place();
}

}  // namespace Vexta
