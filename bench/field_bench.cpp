// The 640 x 400 field picture against the NumPy peer, in one run: our raster on
// all cores with the widest instruction set, each instruction set on one core,
// and the peer script timed by itself (its median over three repetitions).
// Compare the "pair" counters: nanoseconds per pixel and source. Last, one
// frame of the animated snapshot: the sums turned by the phase and coloured.
// And white light (31 wavelengths) from the raster's sums beside the same 31
// lines as exact curves, the way it was not built.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "exact/fpu.hpp"
#include "field/field.hpp"
#include "field/internal/kernel.hpp"
#include "field/internal/raster.hpp"
#include "field/white_light.hpp"
#include "plot/field_picture.hpp"

#ifndef KREISWELLEN_NUMPY_PEER
#define KREISWELLEN_NUMPY_PEER "/work/shared/peers/numpy_field.py"
#endif

namespace {

using interference::TWaveInput;

// The peer's raster: x in [-80, 80], z in (0, 100], wavelength 0.25, spacing 1.
const field::View kView{-80, 80, 0, 100, 640, 400};

TWaveInput peerInput(std::int64_t n) { return {static_cast<std::int32_t>(n), 0.25, 100, 1, 0.125}; }

double pairs(std::int64_t n) {
  const auto perHalf = interference::sourcesPerHalf(static_cast<std::int32_t>(n));
  return static_cast<double>(kView.width) * kView.height * 2 * static_cast<double>(perHalf);
}

void setPairCounter(benchmark::State& state) {
  state.counters["pair"] = benchmark::Counter(pairs(state.range(0)) * static_cast<double>(state.iterations()),
                                              benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FieldRaster(benchmark::State& state) {
  const TWaveInput input = peerInput(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(field::computeRaster(input, kView));
  setPairCounter(state);
  state.SetLabel(field::nameOf(field::bestInstructionSet()));
}

// One core, each instruction set this processor has, with the build's kernels
// (SLEEF's sine and cosine where the build has SLEEF) and with the portable ones.
void BM_FieldRasterOneCore(benchmark::State& state) {
  const auto set = static_cast<field::InstructionSet>(state.range(1));
  const auto kernels = static_cast<field::detail::Kernels>(state.range(2));
  const TWaveInput input = peerInput(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(field::detail::computeRasterWith(input, kView, set, 1, nullptr, {}, 1, kernels));
  }
  setPairCounter(state);
  state.SetLabel(std::string(field::nameOf(set)) + (kernels == field::detail::Kernels::Portable ? ", portable" : ""));
}

// Runs the peer once per iteration and takes the median time it reports for
// its own computation, leaving out the interpreter's start.
void BM_NumpyPeer(benchmark::State& state) {
  const std::string command =
      "/usr/bin/python3 " KREISWELLEN_NUMPY_PEER " " + std::to_string(state.range(0)) + " 3 --size 640x400";
  for (auto _ : state) {
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char line[512] = {};
    double seconds = 0;
    if (pipe == nullptr || std::fgets(line, sizeof line, pipe.get()) == nullptr) {
      state.SkipWithError("the NumPy peer did not run");
      return;
    }
    const char* median = std::strstr(line, "seconds median=");
    if (median == nullptr || std::sscanf(median, "seconds median=%lf", &seconds) != 1) {
      state.SkipWithError(line);
      return;
    }
    state.SetIterationTime(seconds);
  }
  setPairCounter(state);
}

// The portable sine and cosine alone, of the field's phases in [0, 2 pi): two
// lanes (argument 0) or four with AVX2 (1), in nanoseconds per argument.
void BM_PortableSineCosine(benchmark::State& state) {
  const exact::fpu::ScopedEnvironment environment;
  std::vector<double> x(4096);
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = 6.283 * static_cast<double>(i) / static_cast<double>(x.size());
  std::vector<double> sine(x.size());
  std::vector<double> cosine(x.size());
  const auto compute = state.range(0) == 0 ? field::internal::sineCosinePortable : field::internal::sineCosinePortableAvx2;
  for (auto _ : state) {
    compute(x.data(), sine.data(), cosine.data(), x.size());
    benchmark::DoNotOptimize(sine.data());
    benchmark::DoNotOptimize(cosine.data());
  }
  state.counters["argument"] = benchmark::Counter(static_cast<double>(x.size() * state.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A frame never recomputes the sums, so its cost does not depend on N.
void BM_SnapshotFrame(benchmark::State& state) {
  const field::Raster raster = field::computeRaster(peerInput(100), kView);
  const double top = plot::scaleTop(raster);
  QImage image;
  double phase = 0;
  for (auto _ : state) {
    plot::paintField(image, raster, plot::FieldMode::Snapshot, phase, top);
    phase += 0.1;
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["frames"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void oneCoreArguments(benchmark::internal::Benchmark* bench) {
  const field::InstructionSet best = field::bestInstructionSet();
  for (const std::int64_t n : {2, 100}) {
    for (const field::detail::Kernels kernels : {field::detail::Kernels::Build, field::detail::Kernels::Portable}) {
      const auto set = [n, kernels, bench](field::InstructionSet s) {
        bench->Args({n, static_cast<std::int64_t>(s), static_cast<std::int64_t>(kernels)});
      };
      set(field::InstructionSet::Plain);
      if (best != field::InstructionSet::Plain) set(field::InstructionSet::Avx2);
      if (best == field::InstructionSet::Avx512) set(field::InstructionSet::Avx512);
    }
  }
}

}  // namespace

// A grating of N sources 5 µm apart, 1 cm before the screen, lengths in µm.
TWaveInput gratingInput(std::int64_t n) { return {static_cast<std::int32_t>(n), 0.55, 10000, 5, 5}; }

void BM_WhiteLight(benchmark::State& state) {
  const TWaveInput input = gratingInput(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(field::whiteLight(input, 1000));
}

void BM_WhiteLightAsExactCurves(benchmark::State& state) {
  TWaveInput input = gratingInput(state.range(0));
  for (auto _ : state) {
    for (int k = 0; k < field::kWhiteLightLines; ++k) {
      input.WaveLength = field::whiteLightNanometres(k) / 1000;
      benchmark::DoNotOptimize(interference::ComputeCurve(input));
    }
  }
}

BENCHMARK(BM_FieldRaster)->Arg(2)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FieldRasterOneCore)->Apply(oneCoreArguments)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PortableSineCosine)->Arg(0)->Arg(1);
BENCHMARK(BM_SnapshotFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WhiteLight)->Arg(4)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WhiteLightAsExactCurves)->Arg(4)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NumpyPeer)->Arg(2)->Arg(100)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
