#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/tween/tweens.h"

namespace {

// 10,000 objects, each moved by its own endless position tween.
void StartTenThousandMoves() {
  for (int i = 0; i < 10000; ++i) {
    engine::Transform* t = engine::GameObject::Create("moved")->transform();
    engine::Tweens::Move(t, {static_cast<float>(i), 1, 0}, 1.5f).WithLoops(-1, engine::LoopMode::Yoyo);
  }
}

// One whole engine frame with 10,000 running position tweens.
void BM_FrameOf10000PositionTweens(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  engine::Engine engine;
  StartTenThousandMoves();
  engine.Step(1.0f / 60);
  for (auto _ : state) engine.Step(1.0f / 60);
  state.SetLabel("time per frame");
}
BENCHMARK(BM_FrameOf10000PositionTweens)->Unit(benchmark::kMicrosecond);

// The tween step alone of such a frame.
void BM_TweenStepOf10000PositionTweens(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  engine::Engine engine;
  StartTenThousandMoves();
  engine.Step(1.0f / 60);
  engine::TweenSystem& tweens = engine.GetSystem<engine::TweenSystem>();
  for (auto _ : state) tweens.OnAfterUpdate();
  state.SetLabel("time per frame");
}
BENCHMARK(BM_TweenStepOf10000PositionTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
