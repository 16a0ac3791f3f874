#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"

namespace {

constexpr int kPieces = 500;
constexpr int kSteps = 250;  // five seconds of physics: the pile falls, tumbles and comes to rest

// A table and 500 notes of money (0.6 x 0.02 x 0.3) dropped in five loose layers of 10 x 10,
// turned every which way, none touching another at the start.
void BuildPile() {
  engine::GameObject* table = engine::GameObject::Create("table");
  table->transform()->SetPosition({0, -0.5f, 0});
  table->AddComponent<engine::BoxCollider>()->SetSize({12, 1, 12});
  for (int i = 0; i < kPieces; ++i) {
    engine::GameObject* note = engine::GameObject::Create("note");
    const int column = i % 10, row = (i / 10) % 10, layer = i / 100;
    note->transform()->SetPosition({(column - 4.5f) * 0.8f, 0.2f + layer * 0.35f, (row - 4.5f) * 0.8f});
    note->transform()->SetEulerAngles({static_cast<float>(i * 7 % 20), static_cast<float>(i * 13 % 360), 0});
    note->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 0.02f, 0.3f});
    note->AddComponent<engine::Rigidbody>()->SetMass(0.01f);
  }
}

// Each run builds the pile and steps it until it settles; the rate reports time per step.
void BM_PileOfNotesSettling(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<engine::Engine>();
    BuildPile();
    state.ResumeTiming();
    for (int step = 0; step < kSteps; ++step) engine->Step(engine::Time::kFixedDeltaTime);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["time_per_step"] =
      benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PileOfNotesSettling)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
