#pragma once

// Internal to the numeric modules: the per-source step of the curve for a point
// at distance Z from the row of sources and position X along it. The curve uses
// it with Z = D for its screen points; the wave field uses it for any point of
// the plane, so both sum the same sources in the same order with the same
// roundings, and the field's row at Z = D is the curve bit for bit.

#include <cstdint>

#include "interference/interference.hpp"
#include "platform/fpu.hpp"

namespace interference::detail {

// The decimal 3.1415927 in extended precision, not the true pi: the curve has
// always been computed with it, and it decides whether phasors half a turn apart
// cancel (they do not: a residue of about 4.6e-8 remains).
inline constexpr platform::fpu::Extended kPi = 3.1415927L;

// Adds the unit phasors of all sources at (X, Z) to Sx and Sy: the upper half of
// the row outwards from the axis, then the lower half outwards. After each
// source, afterPhasor(Sx, Sy) sees the partial sums; it may throw to stop.
//
// Every working value is a double, so every assignment rounds the extended
// expression once, exactly where the stored value is formed. The caller holds a
// platform::fpu::ScopedEnvironment; the failures are those of ComputeCurve.
template <class AfterPhasor>
void AddElementaryWaves(const TWaveInput& input, double X, double Z, double& Sx, double& Sy,
                        AfterPhasor&& afterPhasor) {
  namespace fpu = platform::fpu;
  using fpu::Extended;
  const Extended halfCount = static_cast<Extended>(input.SourceCount) / 2;
  const double lambda = input.WaveLength;
  double Q = 0;
  double r = 0;
  double g = 0;
  double phi = 0;

  const auto AddElementaryWave = [&] {
    const Extended offset = Extended{X} - Q;
    r = fpu::store(fpu::squareRoot(offset * offset + Extended{Z} * Z));
    g = fpu::store(r - fpu::truncate(fpu::divide(r, lambda)) * lambda);
    phi = fpu::store(fpu::divide(Extended{g} * 360, lambda));
    const fpu::SineCosine phasor = fpu::sineCosine(kPi * phi / 180);
    Sx = fpu::store(Sx + phasor.cosine);
    Sy = fpu::store(Sy + phasor.sine);
  };

  // "N/2 > j" is tested after each source, so each half holds at least one;
  // Q moves on before the test, and that store can overflow too.
  const auto AddHalfRow = [&](double step) {
    std::int32_t j = 0;
    Q = fpu::store(Extended{step} / 2);
    do {
      AddElementaryWave();
      ++j;
      Q = fpu::store(Extended{Q} + step);
      afterPhasor(Sx, Sy);
    } while (halfCount > j);
  };

  AddHalfRow(input.SourceSpacing);
  AddHalfRow(-input.SourceSpacing);
}

}  // namespace interference::detail
