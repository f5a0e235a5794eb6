#pragma once

// The sine and cosine against MPFR: the reference values and the kinds of
// arguments that probe the kernel, shared by the unit test's short sweep and
// the long campaign run by hand (sine_cosine_campaign).

#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "exact/fpu.hpp"
#include "random_bits.hpp"

namespace sine_cosine_reference {

using exact::fpu::Extended;
using exact::fpu::SineCosine;
// The references and the arguments are made in the x87's long double, which
// the extended type of the build converts to and from bit for bit (it is
// that type where the x87 computes, and holds its bits where the software
// type does).
using Real = long double;
inline Real wide(Extended x) { return static_cast<Real>(x); }

// sin and cos rounded to nearest by MPFR at 64 bits, and 0 for both from 2^63
// on and for NaN.
inline SineCosine expected(Extended argument) {
  const Real x = static_cast<Real>(argument);
  if (!(std::fabs(x) < 0x1p63L)) return {0, 0};
  mpfr_t a, s, c;
  mpfr_inits2(64, a, s, c, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_ld(a, x, MPFR_RNDN);
  mpfr_sin_cos(s, c, a, MPFR_RNDN);
  const SineCosine result{mpfr_get_ld(s, MPFR_RNDN), mpfr_get_ld(c, MPFR_RNDN)};
  mpfr_clears(a, s, c, static_cast<mpfr_ptr>(nullptr));
  return result;
}

// Bitwise equality, so that -0 and +0 differ.
inline bool sameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

// Arguments chosen to be hard, each with the reason: close to the zeros, to
// the reduction's edges, to rounding boundaries, to powers of two, and at the
// limits of the paths. Each is also tried negated.
struct HardArgument {
  Extended x;
  const char* why;
};
inline constexpr HardArgument kHardArguments[] = {
    {0x1.921fb54442d18469p+1L, "the extended number nearest pi"},
    {0x1.921fb54442d18469p+0L, "nearest pi/2"},
    {0x1.921fb54442d18469p+2L, "nearest 2 pi"},
    {0x8.cfa9dccae6cf42cp+6L, "nearest a multiple of pi/2 below 2^12: 359 pi/2 + 2^-67.8"},
    {0xf.b53d14aa9c2f2c2p-1L, "5 pi/2 + 2^-65.7"},
    {0xd.377ecb305a36e42p+7L, "1077 pi/2 + 2^-65.7"},
    {3.1415927L, "the phase of half a turn"},
    {3.1415927L * 359.99999999999994 / 180, "the largest phase the curve forms"},
    {0x1.921fb54442d18469p-9L, "pi/512, the first breakpoint"},
    {0x1.921fb54442d18469p-10L, "pi/1024, where k turns from 0 to 1"},
    {0x1.921fb54442d18468p-10L, "just below it"},
    {0x1.921fb54442d18469p+0L * 255 / 256, "near 255 pi/512, the last step before a quarter"},
    {0x8.3eaa01c61f7d6d7p-6L, "a result 1.4e-8 spacings from a rounding boundary"},
    {0xd.f43ded8ad726412p-5L, "2.4e-8 spacings from a boundary"},
    {0xc.c2b46b9b47c9c3dp-2L, "2.4e-8 spacings from a boundary"},
    {0xe.041bee550c1f1dep-2L, "2.5e-8 spacings from a boundary"},
    {0xd.0ab10a6dc31d60dp-2L, "2.3e-7 spacings from a boundary"},
    {0xf.c5ee9a8295004afp-2L, "2.5e-7 spacings from a boundary"},
    {0x9.329dfd34dc52441p-3L, "3.7e-7 spacings from a boundary"},
    {0xf.f872cc5cfc6023ap+8L, "4.7e-7 spacings from a boundary"},
    {0x860a91c16b9b2c23p-64L, "nearest pi/6: the sine 8.4e-21 below 1/2, where the spacing halves"},
    {0x860a91c16b9b2c23p-63L, "nearest pi/3: the cosine 1.7e-20 above 1/2"},
    {0x1p-27L, "the cosine rounds up to 1 from below"},
    {0x1.921fb54442d18469p+0L * 2559 / 2560, "the cosine near a zero through the table's last entry"},
    {0x1p12L, "the end of the fast range"},
    {0x1.fffffffffffffffep11L, "just inside it"},
    {-0x1.fffffffffffffffep11L, "just inside it, negative"},
    {0x1p-33L, "the first argument past sin x = x"},
    {0x1.fffffffffffffffep-34L, "the last with sin x = x, cos x = 1"},
    {0x1p-16445L, "the smallest denormal"},
    {-0.0L, "negative zero keeps its sign"},
    {0.0L, "zero"},
    {0x1.fffffffffffffffep62L, "the largest argument below 2^63"},
};

// The sweeps' random numbers, with what they draw of extended numbers.
class Random : public RandomBits {
 public:
  using RandomBits::RandomBits;
  // Uniform in [0, 1) with all 64 bits of an extended significand.
  Real unit() { return std::ldexp(static_cast<Real>(next()), -64); }
  Real sign() { return (next() & 1) != 0 ? -1.0L : 1.0L; }
};

// An extended number with a random significand and the given binary exponent.
inline Real withExponent(Random& random, int exponent) {
  const std::uint64_t significand = random.next() | (std::uint64_t{1} << 63);
  return std::ldexp(static_cast<Real>(significand), exponent - 63);
}

// x moved by `steps` extended spacings.
inline Real nudge(Real x, std::int64_t steps) {
  for (; steps > 0; --steps) x = std::nextafter(x, INFINITY);
  for (; steps < 0; ++steps) x = std::nextafter(x, -INFINITY);
  return x;
}

// Near x: a few spacings away, or a random relative distance of 2^-70 to 2^-16.
inline Real near(Random& random, Real x) {
  if ((random.next() & 1) != 0) return nudge(x, random.between(-3, 3));
  return x + random.sign() * x * std::ldexp(random.unit(), -static_cast<int>(random.between(16, 70)));
}

// The kinds of arguments, each a function of the random source.
enum class Kind {
  Turn,          // uniform over (-2 pi, 2 pi)
  CurvePhase,    // 3.1415927 * phi / 180 with phi a double in [0, 360), as the curve forms it
  NearQuarter,   // close to n * pi/2 (the zeros of sine and cosine)
  NearStep,      // close to k * pi/512 and to (k + 1/2) * pi/512 (the reduction's edges)
  Tiny,          // magnitude below 2^-20, down to the denormals
  AnyExponent,   // magnitude 2^-70 .. 2^63, beyond the fast range too
  BelowLimits,   // just below 2^63, and around 2^12 and 2^-33 where the paths change
};
inline constexpr Kind kKinds[] = {Kind::Turn,     Kind::CurvePhase,  Kind::NearQuarter, Kind::NearStep,
                                  Kind::Tiny,     Kind::AnyExponent, Kind::BelowLimits};

inline const char* name(Kind kind) {
  switch (kind) {
    case Kind::Turn: return "turn";
    case Kind::CurvePhase: return "curve phase";
    case Kind::NearQuarter: return "near n*pi/2";
    case Kind::NearStep: return "near k*pi/512";
    case Kind::Tiny: return "tiny";
    case Kind::AnyExponent: return "any exponent";
    case Kind::BelowLimits: return "limits";
  }
  return "";
}

inline Extended argument(Kind kind, Random& random) {
  constexpr Real kPi = std::numbers::pi_v<Real>;
  switch (kind) {
    case Kind::Turn:
      return random.sign() * 2 * kPi * random.unit();
    case Kind::CurvePhase: {
      const double phi = static_cast<double>(random.next() >> 11) * 0x1p-53 * 360;
      return 3.1415927L * phi / 180;
    }
    case Kind::NearQuarter: {
      // n up to 2^13 covers the fast range; a few larger ones the slow path.
      const std::int64_t n = random.between(1, (random.next() & 15) == 0 ? 1 << 30 : 1 << 13);
      return random.sign() * near(random, n * (kPi / 2));
    }
    case Kind::NearStep: {
      const std::int64_t k = random.between(0, 2700000);
      const Real offset = (random.next() & 1) != 0 ? 0.5L : 0.0L;
      return random.sign() * near(random, (k + offset) * (kPi / 512));
    }
    case Kind::Tiny:
      return random.sign() * withExponent(random, static_cast<int>(random.between(-16445, -20)));
    case Kind::AnyExponent:
      return random.sign() * withExponent(random, static_cast<int>(random.between(-70, 62)));
    case Kind::BelowLimits: {
      static constexpr Real kLimits[] = {0x1p63L, 0x1p12L, 0x1p-33L};
      const Real limit = kLimits[random.next() % 3];
      return random.sign() * nudge(limit, random.between(-20, 20));
    }
  }
  return 0;
}

}  // namespace sine_cosine_reference
