#pragma once

// Internal to the numeric modules: the phase of one source in the extended
// format, exactly as the per-source step defines it, and the argument of its
// sine and cosine. Every model of sources takes its phases from here; the
// vector lanes (phase_lanes.hpp) give the same bits and leave every source
// they cannot vouch for to it, and their tests and campaign take it as the
// oracle.
//
//   phaseDegrees(0, 0.5, 100, 0.25)  -> 0x1.cccc100f028p+0 (r = 100.00125, 1.8 degrees)
//   phaseDegrees(0, 0, 0, 1)         -> 0 (the source on the point)
//   phaseDegrees(0, 0.5, 100, 0)     -> throws EZeroDivide
//   argumentOf(180)                  -> 0xc.90fdad3f68cb9b7p-2L

#include <cstdint>

#include "exact/fpu.hpp"

namespace interference::detail {

// The decimal 3.1415927 in extended precision, not the true pi: the curve is
// defined with it. Since it is not pi, phasors half a turn apart do not cancel:
// a residue of about 4.6e-8 remains, which the plot stretches to full height
// when nothing else is left, so tests pin it.
// Carried as its bits, 3.1415927 rounded to nearest as g++ rounds the literal
// 3.1415927L (the tests compare the two), so that every form of the extended
// format starts from the same number. The vector lanes split the significand
// into two doubles.
inline constexpr std::uint16_t kPiSignExponent = 0x4000;
inline constexpr std::uint64_t kPiSignificand = 0xC90FDAD3F68CB9B7;
inline constexpr exact::fpu::Extended kPi = exact::fpu::fromBits(kPiSignExponent, kPiSignificand);

// Steps 1 to 3 of the per-source step for a source at Q on the row and a point
// at (X, Z): the distance r by Pythagoras, the path remainder g beyond whole
// wavelengths and the phase g * 360 / lambda in degrees, each stored to double.
// Every model of sources (the row, the arrangement of slits) takes its phases
// from here, so they round alike and fail alike: EZeroDivide or EInvalidOp in
// r / lambda for lambda == 0, EOverflow where r or the phase leaves the double
// range. The caller holds a exact::fpu::ScopedEnvironment.
inline double phaseDegrees(double X, double Q, double Z, double lambda) {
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
