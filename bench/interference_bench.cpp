// Time per source step of ComputeCurve and of the arrangement's curve, and of
// the sine and cosine they call,
// each beside the baseline it replaces: glibc's sincosl, and the source-by-
// source loop with sincosl. Compare ratios measured in one run; bench/README.md
// says how to run them and lists the figures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "exact/fpu.hpp"
#include "exact/internal/sine_cosine_batch.hpp"
#include "exact/parallel_for.hpp"
#include "interference/interference.hpp"
#include "interference/internal/phase_lanes.hpp"
#include "interference/internal/sample_runner.hpp"

namespace {

namespace fpu = exact::fpu;
using fpu::Extended;
using interference::TWaveInput;

const TWaveInput kDefaults{4, 0.25, 100, 1, 0.125};

TWaveInput withSources(std::int32_t count) {
  TWaveInput input = kDefaults;
  input.SourceCount = count;
  return input;
}

double sourceSteps(const TWaveInput& input) {
  const std::int64_t half = interference::sourcesPerHalf(input.SourceCount);
  return static_cast<double>(interference::SampleCount) * 2 * static_cast<double>(half);
}

void countSteps(benchmark::State& state, const TWaveInput& input) {
  state.counters["step"] = benchmark::Counter(sourceSteps(input) * static_cast<double>(state.iterations()),
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void runCurve(benchmark::State& state, TWaveInput input) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(interference::ComputeCurve(input));
  }
  countSteps(state, input);
}

void BM_Defaults(benchmark::State& state) { runCurve(state, kDefaults); }
void BM_TwoSources(benchmark::State& state) { runCurve(state, {2, 0.75, 1, 3.3, 0.01}); }
void BM_Slit(benchmark::State& state) { runCurve(state, {20, 0.7, 20, 0.1, 0.1}); }
void BM_Grating(benchmark::State& state) { runCurve(state, withSources(static_cast<std::int32_t>(state.range(0)))); }

// Args are {N, threads}; threads 0 means every core the process may use.
void BM_Threads(benchmark::State& state) {
  const TWaveInput input = withSources(static_cast<std::int32_t>(state.range(0)));
  unsigned threads = static_cast<unsigned>(state.range(1));
  if (threads == 0) threads = exact::parallelThreads();
  for (auto _ : state) {
    benchmark::DoNotOptimize(interference::detail::computeCurveOnThreads(input, nullptr, threads));
  }
  countSteps(state, input);
  state.counters["threads"] = threads;
  // The set the computation chose: the figures differ by set.
  state.SetLabel(exact::nameOf(exact::bestInstructionSet()));
}

// The serial step with the sines and cosines of the given instruction set
// (Args {N, set}: 0 plain x86-64, which is the kernel for one argument, 1 AVX2,
// 2 AVX-512), for the gain of the vector lanes in the step itself.
void BM_SerialWith(benchmark::State& state) {
  const TWaveInput input = withSources(static_cast<std::int32_t>(state.range(0)));
  const auto set = static_cast<exact::InstructionSet>(state.range(1));
  if (!exact::supports(set)) {
    state.SkipWithError("instruction set not supported here");
    return;
  }
  state.SetLabel(exact::nameOf(set));
  fpu::detail::useInstructionSet(set);
  for (auto _ : state) {
    benchmark::DoNotOptimize(interference::detail::computeCurveOnThreads(input, nullptr, 1));
  }
  fpu::detail::useInstructionSet(exact::bestInstructionSet());
  countSteps(state, input);
}

// The truncation as the loop below had it: through the integer conversion,
// which loads the control word twice to round towards zero.
long double referenceTruncate(long double x) {
  if (!(std::fabs(x) < 0x1p63L)) return x;
  return std::copysign(static_cast<long double>(static_cast<std::int64_t>(x)), x);
}

// The straightforward exact loop, one source after the other with glibc's
// sincosl: the curve as it was computed before the table-driven kernel, and
// the baseline of the step's speed. It rounds as ComputeCurve does.
double referenceAmplitude(const TWaveInput& input, double X) {
  constexpr Extended kPi = 3.1415927L;
  const Extended halfCount = static_cast<Extended>(input.SourceCount) / 2;
  const double lambda = input.WaveLength;
  const double D = input.ScreenDistance;
  double Sx = 0;
  double Sy = 0;
  for (const double step : {input.SourceSpacing, -input.SourceSpacing}) {
    double Q = fpu::store(Extended{step} / 2);
    std::int32_t j = 0;
    do {
      const Extended offset = Extended{X} - Q;
      const double r = fpu::store(fpu::squareRoot(offset * offset + Extended{D} * D));
      const double g = fpu::store(r - referenceTruncate(static_cast<long double>(fpu::divide(r, lambda))) * lambda);
      const double phi = fpu::store(fpu::divide(Extended{g} * 360, lambda));
      long double sine;
      long double cosine;
      ::sincosl(static_cast<long double>(kPi * phi / 180), &sine, &cosine);
      Sx = fpu::store(Sx + cosine);
      Sy = fpu::store(Sy + sine);
      ++j;
      Q = fpu::store(Extended{Q} + step);
    } while (halfCount > j);
  }
  return fpu::store(fpu::squareRoot(Extended{Sx} * Sx + Extended{Sy} * Sy));
}

void BM_ReferenceLoop(benchmark::State& state) {
  const TWaveInput input = withSources(static_cast<std::int32_t>(state.range(0)));
  const fpu::ScopedEnvironment environment;
  const interference::ScreenPositions positions = interference::screenPositions(input.ScreenStep);
  for (auto _ : state) {
    for (int i = 0; i < positions.Count; ++i) benchmark::DoNotOptimize(referenceAmplitude(input, positions.X[i]));
  }
  countSteps(state, input);
}

// How often the vector lanes leave a phase of real curves to the kernel for one
// argument, and how often that passes it on to MPFR: every phase argument of
// the curve of N = 20000 sources and of the three demonstration settings,
// formed as the step forms them, through the widest instruction set.
void BM_LanesOnCurvePhases(benchmark::State& state) {
  const fpu::ScopedEnvironment environment;
  const exact::InstructionSet set = exact::bestInstructionSet();
  state.SetLabel(exact::nameOf(set));
  fpu::detail::BatchPaths paths;
  std::int64_t arguments = 0;
  std::int64_t tiny = 0;  // sin x = x, cos x = 1, which the lanes leave open
  for (auto _ : state) {
    for (const TWaveInput& input : {withSources(20000), kDefaults, TWaveInput{2, 0.75, 1, 3.3, 0.01},
                                    TWaveInput{20, 0.7, 20, 0.1, 0.1}}) {
      const interference::ScreenPositions positions = interference::screenPositions(input.ScreenStep);
      const std::int64_t half = std::max<std::int64_t>(1, (std::int64_t{input.SourceCount} + 1) / 2);
      std::vector<Extended> phases;
      std::vector<fpu::SineCosine> results;
      for (int i = 0; i < positions.Count; ++i) {
        for (const double step : {input.SourceSpacing, -input.SourceSpacing}) {
          double Q = fpu::store(Extended{step} / 2);
          for (std::int64_t j = 0; j < half; ++j) {
            const Extended offset = Extended{positions.X[i]} - Q;
            const double r =
                fpu::store(fpu::squareRoot(offset * offset + Extended{input.ScreenDistance} * input.ScreenDistance));
            const double g = fpu::store(r - fpu::truncate(fpu::divide(r, input.WaveLength)) * input.WaveLength);
            const double phi = fpu::store(fpu::divide(Extended{g} * 360, input.WaveLength));
            phases.push_back(3.1415927L * phi / 180);
            if (fpu::abs(phases.back()) < 0x1p-33) ++tiny;
            Q = fpu::store(Extended{Q} + step);
          }
        }
        results.resize(phases.size());
        for (std::size_t b = 0; b < phases.size(); b += 64) {
          const std::size_t n = std::min<std::size_t>(64, phases.size() - b);
          const fpu::detail::BatchPaths block =
              fpu::detail::sineCosineBatchWith(set, phases.data() + b, results.data() + b, n);
          paths.scalar += block.scalar;
          paths.open += block.open;
          paths.exact += block.exact;
        }
        arguments += static_cast<std::int64_t>(phases.size());
        phases.clear();
      }
    }
  }
  state.counters["arguments"] = static_cast<double>(arguments);
  state.counters["scalar"] = static_cast<double>(paths.scalar);
  state.counters["open"] = static_cast<double>(paths.open);
  state.counters["mpfr"] = static_cast<double>(paths.exact);
  state.counters["tiny"] = static_cast<double>(tiny);
}

// The phase arguments of a curve: 3.1415927 * phi / 180 with phi spread over a
// full turn, in an order the branch predictor cannot learn.
const std::vector<Extended>& phaseArguments() {
  static const std::vector<Extended> arguments = [] {
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> phase(0, 360);
    std::vector<Extended> result(1 << 14);
    for (Extended& a : result) a = 3.1415927L * phase(random) / 180;
    return result;
  }();
  return arguments;
}

template <typename Kernel>
void runKernel(benchmark::State& state, Kernel kernel) {
  const fpu::ScopedEnvironment environment;
  const std::vector<Extended>& arguments = phaseArguments();
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kernel(arguments[next]));
    next = (next + 1) & (arguments.size() - 1);
  }
  state.counters["call"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_SineCosine(benchmark::State& state) { runKernel(state, fpu::sineCosine); }
void BM_Sincosl(benchmark::State& state) {
  runKernel(state, [](Extended x) {
    long double sine;
    long double cosine;
    ::sincosl(static_cast<long double>(x), &sine, &cosine);
    return fpu::SineCosine{sine, cosine};
  });
}
// The batch form over the same arguments, 64 at a time as the step calls it,
// with the instruction set of the argument (0 plain x86-64, 1 AVX2, 2 AVX-512);
// `call` is the time per argument.
void BM_SineCosineBatch(benchmark::State& state) {
  const auto set = static_cast<exact::InstructionSet>(state.range(0));
  if (!exact::supports(set)) {
    state.SkipWithError("instruction set not supported here");
    return;
  }
  state.SetLabel(exact::nameOf(set));
  const fpu::ScopedEnvironment environment;
  const std::vector<Extended>& arguments = phaseArguments();
  constexpr std::size_t kBlock = 64;
  fpu::SineCosine results[kBlock];
  std::size_t next = 0;
  for (auto _ : state) {
    fpu::detail::sineCosineBatchWith(set, arguments.data() + next, results, kBlock);
    benchmark::DoNotOptimize(results);
    next = (next + kBlock) & (arguments.size() - 1);
  }
  state.counters["call"] = benchmark::Counter(static_cast<double>(state.iterations() * kBlock),
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The phases and arguments of a block of sources alone, as the step forms them
// (Args {count, set}: the defaults' sources at the screen points of a curve,
// `count` to a block; set 0 is the x87 code for each source, 1 the AVX2 lanes);
// `source` is the time per source.
void BM_Phases(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const auto set = static_cast<exact::InstructionSet>(state.range(1));
  if (!exact::supports(set)) {
    state.SkipWithError("instruction set not supported here");
    return;
  }
  state.SetLabel(exact::nameOf(set));
  const fpu::ScopedEnvironment environment;
  const interference::ScreenPositions positions = interference::screenPositions(kDefaults.ScreenStep);
  std::vector<double> Q(count);
  for (std::size_t c = 0; c < count; ++c) Q[c] = (static_cast<double>(c) + 0.5) * kDefaults.SourceSpacing;
  std::vector<Extended> arguments(count);
  int i = 0;
  for (auto _ : state) {
    interference::detail::phaseArgumentsWith(set, positions.X[i], kDefaults.ScreenDistance, kDefaults.WaveLength,
                                             Q.data(), arguments.data(), count);
    benchmark::DoNotOptimize(arguments.data());
    i = i == interference::PointCount ? 0 : i + 1;
  }
  state.counters["source"] = benchmark::Counter(static_cast<double>(state.iterations() * count),
                                                benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The slow path alone (MPFR), for the cost of the arguments the fast one passes on.
void BM_SineCosineExact(benchmark::State& state) { runKernel(state, fpu::detail::sineCosineExact); }

// The share of phase arguments the fast path passes on to MPFR.
void BM_SlowPathShare(benchmark::State& state) {
  const fpu::ScopedEnvironment environment;
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> phase(0, 360);
  std::int64_t passedOn = 0;
  std::int64_t calls = 0;
  for (auto _ : state) {
    for (int n = 0; n < 100000; ++n) {
      fpu::SineCosine result;
      passedOn += fpu::detail::sineCosineFast(3.1415927L * phase(random) / 180, result) ? 0 : 1;
    }
    calls += 100000;
  }
  state.counters["slow"] = static_cast<double>(passedOn) / static_cast<double>(calls);
  state.counters["arguments"] = static_cast<double>(calls);
}

// The double slit of 2 x 200 sources across 641 points, the arrangement the
// window's sliders must follow at 20 curves a second, beside the row of 400
// sources (640 points): the same work per step, summed in another order.
void BM_ArrangementDoubleSlit(benchmark::State& state) {
  interference::Arrangement a;
  a.SlitCount = 2;
  a.WaveLength = 0.0005;
  a.ScreenDistance = 1000;
  a.SlitSpacing = 0.1;
  a.SlitWidth = 0.005;
  a.SourcesPerSlit = 200;
  a.ScreenStep = 0.05;
  for (auto _ : state) benchmark::DoNotOptimize(interference::computeArrangement(a));
  state.counters["step"] = benchmark::Counter(641.0 * 400 * static_cast<double>(state.iterations()),
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_ArrangementDoubleSlit)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Grating)->Arg(400)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SineCosine);
BENCHMARK(BM_Sincosl);
BENCHMARK(BM_SineCosineBatch)->DenseRange(0, 2);
BENCHMARK(BM_Phases)->ArgsProduct({{2, 64}, {0, 1}});
BENCHMARK(BM_SineCosineExact)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LanesOnCurvePhases)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlowPathShare)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Defaults)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwoSources)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Slit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Grating)->Arg(1000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
// The step against the straightforward loop: the defaults and N = 2000, serial,
// then on every core.
BENCHMARK(BM_ReferenceLoop)->Arg(4)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SerialWith)->ArgsProduct({{4, 2000, 10000}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Threads)->ArgsProduct({{4, 2000}, {1}})->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Threads)->ArgsProduct({{2000, 10000, 20000}, {0}})->UseRealTime()->Unit(benchmark::kMicrosecond);
// N = 20000 on one thread: beside NumPy, which computes on one, the comparison
// that a loaded machine distorts least.
BENCHMARK(BM_Threads)->Args({20000, 1})->UseRealTime()->Unit(benchmark::kMillisecond);
// The same on two threads, for two pinned cores beside NumPy on the same two.
BENCHMARK(BM_Threads)->Args({20000, 2})->UseRealTime()->Unit(benchmark::kMillisecond);
// Where a second thread starts to pay: the demonstration inputs use 4 to 20 sources.
BENCHMARK(BM_Threads)
    ->ArgsProduct({{4, 20, 32, 64, 200}, {1, 2}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Threads)
    ->ArgsProduct({{200000}, {1, 2}})
    ->UseRealTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
