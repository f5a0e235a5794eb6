// Time per source step of ComputeCurve, and what the sine and cosine take of it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "interference/interference.hpp"
#include "interference/sample_runner.hpp"
#include "platform/fpu.hpp"

namespace {

using interference::TWaveInput;

double sourceSteps(const TWaveInput& input) {
  const std::int64_t half = std::max<std::int64_t>(1, (std::int64_t{input.SourceCount} + 1) / 2);
  return static_cast<double>(interference::SampleCount) * 2 * static_cast<double>(half);
}

void runCurve(benchmark::State& state, TWaveInput input) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(interference::ComputeCurve(input));
  }
  state.counters["step"] = benchmark::Counter(sourceSteps(input) * static_cast<double>(state.iterations()),
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Defaults(benchmark::State& state) { runCurve(state, {4, 0.25, 100, 1, 0.125}); }
void BM_TwoSources(benchmark::State& state) { runCurve(state, {2, 0.75, 1, 3.3, 0.01}); }
void BM_Slit(benchmark::State& state) { runCurve(state, {20, 0.7, 20, 0.1, 0.1}); }
void BM_Grating(benchmark::State& state) {
  runCurve(state, {static_cast<std::int32_t>(state.range(0)), 0.25, 100, 1, 0.125});
}

// Serial against parallel on the same build: Args are {N, threads}.
void BM_Threads(benchmark::State& state) {
  const TWaveInput input{static_cast<std::int32_t>(state.range(0)), 0.25, 100, 1, 0.125};
  const auto threads = static_cast<unsigned>(state.range(1));
  for (auto _ : state) {
    benchmark::DoNotOptimize(interference::detail::ComputeCurveOnThreads(input, nullptr, threads));
  }
  state.counters["step"] = benchmark::Counter(sourceSteps(input) * static_cast<double>(state.iterations()),
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The phase angles of a curve spread over a full turn; sweep the same range.
void BM_SineCosine(benchmark::State& state) {
  namespace fpu = platform::fpu;
  const fpu::ScopedEnvironment environment;
  fpu::Extended angle = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fpu::sineCosine(angle));
    angle += 0.0123L;
    if (angle > 6.3L) angle -= 6.3L;
  }
  state.counters["call"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_Defaults)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoSources)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Slit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grating)->Arg(1000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
// Where a second thread starts to pay: the demonstration inputs use 4 to 20 sources.
BENCHMARK(BM_Threads)
    ->ArgsProduct({{4, 20, 32, 64, 200, 2000}, {1, 2}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Threads)
    ->ArgsProduct({{200000}, {1, 2}})
    ->UseRealTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SineCosine);
