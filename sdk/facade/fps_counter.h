#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace Vexta {

// An on-screen frames-per-second counter: a button showing the smoothed frame rate, its top-left
// corner at (x, y) as fractions of the screen's width and height from the top-left, a fifth of
// the screen wide and a tenth high. The display follows scaled time, so it stands still while
// the game's time scale is 0. Shown by the facade's ShowFPSCounter.
class FPSCounter final : public engine::Behaviour {
 public:
  static constexpr const char* ObjectName = "fpsCounter";

  int fps = 0;                       // the value on display
  float _expSmoothingFactor = 0.9f;  // weight of the previous average
  float _refreshFrequency = 0.4f;    // seconds of scaled time between display updates
  float _timeSinceUpdate = 0;        // seconds since the last display update
  float _averageFps = 1;             // smoothed frames per second
  float x = 0;
  float y = 0;

  // Moves the counter's label to (`newX`, `newY`) on the screen.
  void SetPosition(float newX, float newY);

  void Awake() override;
  void Update() override;

 private:
  void Place();

  engine::RectTransform* button_ = nullptr;  // on this object's own child
  engine::Text* label_ = nullptr;
};

}  // namespace Vexta
