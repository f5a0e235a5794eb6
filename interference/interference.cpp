#include "interference/interference.hpp"

#include <array>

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
  const auto Keep = [&](int i, double Sx, double Sy) {
    const double amplitude = fpu::store(fpu::squareRoot(Extended{Sx} * Sx + Extended{Sy} * Sy));
    if (i < PointCount) curve.Amplitude[i] = amplitude;
  };
  const auto SampleAmplitude = [&](int i, detail::StepTicker& ticker) {
    double Sx = 0;
    double Sy = 0;
    detail::AddElementaryWaves(input, positions.X[i], input.ScreenDistance, Sx, Sy,
                               [](double, double) {},
                               [&](int count) { ticker.steps(count); });
    Keep(i, Sx, Sy);
  };

  // Whole groups of points go through the row lanes where they take them,
  // with the same sums; what they refuse goes point by point, in order, so
  // the lowest failing point of a group fails first.
  constexpr int kGroup = static_cast<int>(detail::kRowWidth);
  const auto SampleGroup = [&](int first, int count, detail::StepTicker& ticker) {
    if (count == kGroup) {
      std::array<double, kGroup> Sx{};
      std::array<double, kGroup> Sy{};
      if (detail::AddElementaryWavesRow(input, &positions.X[first], input.ScreenDistance, Sx.data(), Sy.data(),
                                        [&](int steps) { ticker.steps(steps); })) {
        for (int p = 0; p < kGroup; ++p) Keep(first + p, Sx[p], Sy[p]);
        return;
      }
    }
    for (int i = first; i < first + count; ++i) SampleAmplitude(i, ticker);
  };

  const std::int64_t stepsPerSample = 2 * sourcesPerHalf(input.SourceCount);
  exact::ComputeControl ownControl;
  exact::ComputeControl& used = control != nullptr ? *control : ownControl;
  if (threads == 0) threads = detail::threadsFor(stepsPerSample * positions.Count);
  detail::runSampleGroups(positions.Count, kGroup, stepsPerSample, threads, used, SampleGroup);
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
