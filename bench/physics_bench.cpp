#include <benchmark/benchmark.h>

#include "engine/core/core.h"
#include "tests/support/note_pile.h"

namespace {

constexpr int kLayers = 5;  // 500 notes
constexpr int kSteps = testing_support::kNotePileSteps;

// Each run builds the pile and steps it until it settles; the rate reports time per step.
void BM_PileOfNotesSettling(benchmark::State& state) {
  engine::Debug::SetEcho(false);
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<engine::Engine>();
    testing_support::BuildNotePile(kLayers);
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
