#include "interference/interference.hpp"

#include "exact/fpu.hpp"
#include "interference/elementary_waves.hpp"
#include "interference/internal/sample_runner.hpp"

namespace interference {

namespace fpu = exact::fpu;
using fpu::Extended;

TInterferenceCurve ComputeCurve(const TWaveInput& input, exact::ComputeControl* control) {
  return detail::computeCurveOnThreads(input, control, 0);
}

TInterferenceCurve detail::computeCurveOnThreads(const TWaveInput& input, exact::ComputeControl* control,
                                                 unsigned threads) {
  const fpu::ScopedEnvironment environment;

  const double dx = input.ScreenStep;

  TInterferenceCurve curve{};
  const ScreenPositions positions = screenPositions(dx);

  // One sample: the phasors of the upper half of the row outwards from the
  // axis, then of the lower half outwards. Samples share nothing but the
  // inputs, so several may run at once, each with its own working values.
  // The sources are added in blocks (see AddElementaryWaves), with the same
  // roundings and errors as one source after the other.
  const auto SampleAmplitude = [&](int i, detail::StepTicker& ticker) {
    double Sx = 0;
    double Sy = 0;
    detail::AddElementaryWaves(input, positions.X[i], input.ScreenDistance, Sx, Sy,
                               [](double, double) {},
                               [&](int count) { ticker.steps(count); });
    const double amplitude = fpu::store(fpu::squareRoot(Extended{Sx} * Sx + Extended{Sy} * Sy));
    if (i < PointCount) curve.Amplitude[i] = amplitude;
  };

  const std::int64_t stepsPerSample = 2 * sourcesPerHalf(input.SourceCount);
  exact::ComputeControl ownControl;
  exact::ComputeControl& used = control != nullptr ? *control : ownControl;
  if (threads == 0) threads = detail::threadsFor(stepsPerSample * positions.Count);
  detail::runSamples(positions.Count, stepsPerSample, threads, used, SampleAmplitude);
  // The sum that left the double range came after the last sample taken.
  if (positions.Overflow) fpu::raiseOverflow();

  scaleCurve(curve, dx);
  return curve;
}

void detail::scaleCurve(TInterferenceCurve& curve, double dx) {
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
}

}  // namespace interference
