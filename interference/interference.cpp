#include "interference/interference.hpp"

#include "platform/fpu.hpp"

namespace interference {

namespace fpu = platform::fpu;
using fpu::Extended;

namespace {

// The decimal 3.1415927 in extended precision, not the true pi: the curve has
// always been computed with it, and it decides whether phasors half a turn apart
// cancel (they do not: a residue of about 4.6e-8 remains).
constexpr Extended kPi = 3.1415927L;

}  // namespace

TInterferenceCurve ComputeCurve(const TWaveInput& input) {
  const fpu::ScopedEnvironment environment;

  const Extended halfCount = static_cast<Extended>(input.SourceCount) / 2;
  const double lambda = input.WaveLength;
  const double D = input.ScreenDistance;
  const double d = input.SourceSpacing;
  const double dx = input.ScreenStep;

  TInterferenceCurve curve{};

  // Working values of one sample. Each is a double, so every assignment rounds
  // the extended expression once, exactly where the stored value is formed.
  double X = 0;
  double Q = 0;
  double r = 0;
  double g = 0;
  double phi = 0;
  double Sx = 0;
  double Sy = 0;

  const auto AddElementaryWave = [&] {
    const Extended offset = Extended{X} - Q;
    r = fpu::store(fpu::squareRoot(offset * offset + Extended{D} * D));
    g = fpu::store(r - fpu::truncate(fpu::divide(r, lambda)) * lambda);
    phi = fpu::store(fpu::divide(Extended{g} * 360, lambda));
    const fpu::SineCosine phasor = fpu::sineCosine(kPi * phi / 180);
    Sx = fpu::store(Sx + phasor.cosine);
    Sy = fpu::store(Sy + phasor.sine);
  };

  // The test "N/2 > j" runs after each source, so each half holds at least one.
  const auto AddHalfRow = [&](double step) {
    std::int32_t j = 0;
    Q = fpu::store(Extended{step} / 2);
    do {
      AddElementaryWave();
      ++j;
      Q = fpu::store(Extended{Q} + step);
    } while (halfCount > j);
  };

  // A negative step ends sampling after the axis point; the entries never
  // sampled keep their zero.
  const Extended width = 640 * Extended{dx};
  for (int i = 0;;) {
    Sx = 0;
    Sy = 0;
    AddHalfRow(d);
    AddHalfRow(-d);
    const double amplitude = fpu::store(fpu::squareRoot(Extended{Sx} * Sx + Extended{Sy} * Sy));
    if (i < PointCount) curve.Amplitude[i] = amplitude;
    if (++i == SampleCount) break;
    X = fpu::store(Extended{X} + dx);
    if (!(width >= X)) break;
  }

  curve.GraphHeight = 0;
  for (int k = 1; k < PointCount; ++k) {
    if (curve.Amplitude[k] > curve.GraphHeight) curve.GraphHeight = curve.Amplitude[k];
  }
  curve.GraphWidth = fpu::store(width);
  curve.Scale = fpu::store(fpu::divide(398, curve.GraphHeight));
  for (int k = 0; k < PointCount; ++k) {
    curve.Height[k] = fpu::store(fpu::truncate(Extended{curve.Scale} * curve.Amplitude[k]));
  }
  return curve;
}

}  // namespace interference
