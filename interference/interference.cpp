#include "interference/interference.hpp"

#include <algorithm>

#include "interference/sample_runner.hpp"
#include "platform/fpu.hpp"

namespace interference {

namespace fpu = platform::fpu;
using fpu::Extended;

namespace {

// The decimal 3.1415927 in extended precision, not the true pi: the curve has
// always been computed with it, and it decides whether phasors half a turn apart
// cancel (they do not: a residue of about 4.6e-8 remains).
constexpr Extended kPi = 3.1415927L;

// Sources whose phases are formed before their phasors are added: enough for
// the processor to overlap several sines and cosines, few enough to stay in
// the nearest cache.
constexpr int kSourceBlock = 64;

}  // namespace

TInterferenceCurve ComputeCurve(const TWaveInput& input, TComputeControl* control) {
  return detail::ComputeCurveOnThreads(input, control, 0);
}

TInterferenceCurve detail::ComputeCurveOnThreads(const TWaveInput& input, TComputeControl* control,
                                                 unsigned threads) {
  const fpu::ScopedEnvironment environment;

  const Extended halfCount = static_cast<Extended>(input.SourceCount) / 2;
  const double lambda = input.WaveLength;
  const double D = input.ScreenDistance;
  const double d = input.SourceSpacing;
  const double dx = input.ScreenStep;

  TInterferenceCurve curve{};
  const TScreenPositions positions = ScreenPositions(dx);

  // One sample: the phasors of the upper half of the row outwards from the
  // axis, then of the lower half outwards. Samples share nothing but the
  // inputs, so several may run at once, each with its own working values.
  //
  // Each half is worked through in blocks of sources: first the phase of every
  // source of the block, then their phasors, added in the same order. Every
  // value is rounded exactly where the source-by-source loop rounds it. Only
  // the phase and the source position can fail, and the first pass meets them
  // in that loop's order; the sums of at most 2^31 unit phasors cannot. So
  // results and errors are those of the source-by-source loop, while the
  // processor can overlap the independent sines and cosines of a block instead
  // of waiting for each source's long chain in turn.
  const auto SampleAmplitude = [&](int i, detail::TStepTicker& ticker) {
    // Working values. Each is a double, so every assignment rounds the extended
    // expression once, exactly where the stored value is formed.
    const double X = positions.X[i];
    double Q = 0;
    double Sx = 0;
    double Sy = 0;
    std::array<double, kSourceBlock> phi;

    const auto Phase = [&] {
      const Extended offset = Extended{X} - Q;
      const double r = fpu::store(fpu::squareRoot(offset * offset + Extended{D} * D));
      const double g = fpu::store(r - fpu::truncate(fpu::divide(r, lambda)) * lambda);
      return fpu::store(fpu::divide(Extended{g} * 360, lambda));
    };

    // "N/2 > j" is tested after each source, so each half holds at least one;
    // Q moves on before the test, and that store can overflow too.
    const auto AddHalfRow = [&](double step) {
      std::int32_t j = 0;
      Q = fpu::store(Extended{step} / 2);
      do {
        int count = 0;
        do {
          phi[count++] = Phase();
          ++j;
          Q = fpu::store(Extended{Q} + step);
        } while (halfCount > j && count < kSourceBlock);
        for (int b = 0; b < count; ++b) {
          const fpu::SineCosine phasor = fpu::sineCosine(kPi * phi[b] / 180);
          Sx = fpu::store(Sx + phasor.cosine);
          Sy = fpu::store(Sy + phasor.sine);
        }
        ticker.Steps(count);
      } while (halfCount > j);
    };

    AddHalfRow(d);
    AddHalfRow(-d);
    const double amplitude = fpu::store(fpu::squareRoot(Extended{Sx} * Sx + Extended{Sy} * Sy));
    if (i < PointCount) curve.Amplitude[i] = amplitude;
  };

  const std::int64_t stepsPerSample = 2 * std::max<std::int64_t>(1, (std::int64_t{input.SourceCount} + 1) / 2);
  TComputeControl ownControl;
  TComputeControl& used = control != nullptr ? *control : ownControl;
  if (threads == 0) threads = detail::ThreadsFor(stepsPerSample * positions.Count);
  detail::RunSamples(positions.Count, stepsPerSample, threads, used, SampleAmplitude);
  // The sum that left the double range came after the last sample taken.
  if (positions.Overflow) fpu::raiseOverflow();

  // Entries never sampled (after a negative step) keep their zero.
  curve.GraphHeight = 0;
  for (int k = 1; k < PointCount; ++k) {
    if (curve.Amplitude[k] > curve.GraphHeight) curve.GraphHeight = curve.Amplitude[k];
  }
  curve.GraphWidth = fpu::store(640 * Extended{dx});
  curve.Scale = fpu::store(fpu::divide(398, curve.GraphHeight));
  for (int k = 0; k < PointCount; ++k) {
    curve.Height[k] = fpu::store(fpu::truncate(Extended{curve.Scale} * curve.Amplitude[k]));
  }
  return curve;
}

}  // namespace interference
