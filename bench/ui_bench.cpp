/*
 * Times whole engine frames while a synthetic pointer sweeps over a canvas crowded with nested
 * elements, once with plain images and once with buttons on the inner ones. The benchmark installs
 * the pointer source, builds the element tree, then steps the engine in the timed loop.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

// Presses and releases on alternate frames, walking over the screen.
class SweepingPointer final : public engine::PointerSource {
 public:
  engine::PointerSample ReadFrame() override {
    ++frame_;
    // The factors share no divisor with the screen sizes, so x takes all 1080 values before it
    // repeats and y all 1920; frame 30 gives x = 1110 % 1080 = 30.
    const float x = static_cast<float>((frame_ * 37) % 1080);
    const float y = static_cast<float>((frame_ * 53) % 1920);
    return {frame_ % 2 == 1, false, {x, y}};
  }

 private:
  int frame_ = 0;
};

engine::RectTransform* MakeRect(engine::Transform* parent, glm::vec2 position, glm::vec2 size) {
  auto* rt = engine::GameObject::Create("element", parent)->AddComponent<engine::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

// One frame with pointer routing over a canvas of 2,000 elements: 40 panels in a grid, each
// with 49 images, all raycast targets; with buttons:1 each of those images is a button.
void BM_PointerRoutingOver2000Elements(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  engine::Engine engine;
  engine::Input::SetSource(std::make_shared<SweepingPointer>());
  auto* canvasObject = engine::GameObject::Create("canvas");
  canvasObject->AddComponent<engine::RectTransform>();
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  int elements = 0;
  for (int panel = 0; panel < 40; ++panel) {
    // Four columns 270 apart and ten rows 192 apart: panel 5 is column 1, row 1, at (-135, -672).
    const glm::vec2 panelAt(-405.0f + 270.0f * static_cast<float>(panel % 4), -864.0f + 192.0f * static_cast<float>(panel / 4));
    engine::RectTransform* panelRect = MakeRect(canvas->transform(), panelAt, {260, 180});
    panelRect->gameObject()->AddComponent<engine::Image>();
    ++elements;
    for (int item = 0; item < 49; ++item) {
      const glm::vec2 itemAt(-105.0f + 35.0f * static_cast<float>(item % 7), -75.0f + 25.0f * static_cast<float>(item / 7));
      engine::GameObject* go = MakeRect(panelRect, itemAt, {30, 20})->gameObject();
      go->AddComponent<engine::Image>();
      if (state.range(0)) go->AddComponent<engine::Button>();
      ++elements;
    }
  }
  // The first step runs untimed, so one-time work for the newly created objects stays out of the
  // result.
  engine.Step(1.0f / 60);
  for (auto _ : state) engine.Step(1.0f / 60);
  state.counters["elements"] = elements;
  state.SetLabel("time per frame");
}
BENCHMARK(BM_PointerRoutingOver2000Elements)->ArgName("buttons")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
