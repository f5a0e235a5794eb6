#pragma once

// Internal to the numeric modules: the phase of one source in the x87 unit,
// exactly as the per-source step defines it, and the argument of its sine and
// cosine. The step uses it for every source the vector lanes cannot vouch for,
// and the lanes' tests and campaign take it as the oracle.
//
//   phaseOf(0, 0.5, 100, 0.25)   -> 0x1.cccc100f028p+0 (r = 100.00125, 1.8 degrees)
//   phaseOf(0, 0, 0, 1)          -> 0 (the source on the point)
//   phaseOf(0, 0.5, 100, 0)      -> throws EZeroDivide
//   argumentOf(180)              -> 0xc.90fdad3f68cb9b7p-2L

#include "exact/fpu.hpp"

namespace interference::detail {

// The decimal 3.1415927 in extended precision, not the true pi: the curve is
// defined with it. Since it is not pi, phasors half a turn apart do not cancel:
// a residue of about 4.6e-8 remains, which the plot stretches to full height
// when nothing else is left, so tests pin it.
inline constexpr exact::fpu::Extended kPi = 3.1415927L;

// The phase angle in degrees of the source at Q for the point at (X, Z), with
// every rounding and error of the step: r, g and phi each stored as a double.
inline double phaseOf(double X, double Q, double Z, double lambda) {
  namespace fpu = exact::fpu;
  using fpu::Extended;
  const Extended offset = Extended{X} - Q;
  const double r = fpu::store(fpu::squareRoot(offset * offset + Extended{Z} * Z));
  const double g = fpu::store(r - fpu::truncate(fpu::divide(r, lambda)) * lambda);
  return fpu::store(fpu::divide(Extended{g} * 360, lambda));
}

// The argument of the phasor's sine and cosine: the product with 3.1415927
// before the division by 180, both in extended precision.
inline exact::fpu::Extended argumentOf(double phi) { return kPi * phi / 180; }

}  // namespace interference::detail
