#include <benchmark/benchmark.h>

#include "game/money/calculator.h"

namespace {

// The cent rounding runs for every piece paid into a basket; it is plain float arithmetic.
void BM_CentRounding(benchmark::State& state) {
  float value = 0.125f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Calculator::CorrectRounding(value));
    benchmark::DoNotOptimize(Calculator::CalculateDifference(19.99f, value));
    value += 0.001f;
  }
}
BENCHMARK(BM_CentRounding);

// Money texts are rebuilt every frame of a count-up.
void BM_MoneyText(benchmark::State& state) {
  float value = 9990.5f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Calculator::MoneyTextForUI(value));
    value += 1.25f;
  }
}
BENCHMARK(BM_MoneyText);

}  // namespace

BENCHMARK_MAIN();
