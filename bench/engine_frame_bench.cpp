/*
 * Times a bare engine step in which thousands of behaviours each do one small update and move
 * their object.
 */
#include <benchmark/benchmark.h>

#include "engine/core/core.h"

namespace {

struct Spinner : engine::Behaviour {
  float angle = 0;
  void Update() override {
    angle += 90.0f * engine::Time::deltaTime();
    transform()->SetLocalPosition({angle, 0, 0});
  }
};

// One frame of 10,000 active objects, each with one updating behaviour.
void BM_FrameOf10000Behaviours(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  engine::Engine engine;
  for (int i = 0; i < 10000; ++i) engine::GameObject::Create("o")->AddComponent<Spinner>();
  // Runs one untimed frame, so the work of a behaviour's first frame stays out of the loop.
  engine.Step(1.0f / 60);
  for (auto _ : state) engine.Step(1.0f / 60);
  state.SetLabel("time per frame");
}
BENCHMARK(BM_FrameOf10000Behaviours)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
