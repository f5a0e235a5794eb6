#pragma once

// The extended format the computation runs in, and the few primitives on it
// that the rest of the numeric code is written with: the x87's own long double
// where the compiler gives it that format, and extended::Extended, the same
// format in software with the same bits, where it does not (or where the
// build asks for it with KREISWELLEN_SOFT_EXTENDED, to compare the two). The
// build decides (cmake/ExtendedPrecision.cmake); this is the one place in the
// code that knows which one it got.
//
//   fromBits(0x4000, 0xC90FDAD3F68CB9B7)  -> 3.1415927, as g++ rounds 3.1415927L
//   truncate(-2.75)                       -> -2, and -0 from -0.5: the sign of a zero
//                                            result follows x, as the x87's rounding towards zero
//                                            does (the fractional part cut off, a floating value)
//   wholeToInt64(Extended{-12})           -> -12 (for a whole number below 2^63)
//   toScientific(Extended{1} / 3, 18)     -> "3.33333333333333333e-01"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#if KREISWELLEN_SOFT_EXTENDED
#include "extended/extended.hpp"
#endif

namespace exact::fpu {

#if KREISWELLEN_SOFT_EXTENDED

using Extended = extended::Extended;

inline constexpr bool kSoftExtended = true;

constexpr Extended fromBits(std::uint16_t signExponent, std::uint64_t significand) {
  return Extended::fromBits(signExponent, significand);
}
// The type's own functions, so that a call finds one function however it is
// looked up.
using extended::abs;
using extended::isInf;
using extended::isNaN;
using extended::signBit;
using extended::truncate;
inline Extended correctlyRoundedSquareRoot(Extended x) { return extended::squareRoot(x); }
inline Extended nearestWhole(Extended x) { return extended::nearestInteger(x); }
inline std::int64_t wholeToInt64(Extended whole) { return extended::roundToInt64(whole); }

#else

using Extended = long double;

inline constexpr bool kSoftExtended = false;

static_assert(std::numeric_limits<Extended>::digits == 64 && std::numeric_limits<Extended>::max_exponent == 16384,
              "long double must be the x87 80-bit extended format");

// The 10 bytes of the x87 format, as the type in software holds them too.
constexpr Extended fromBits(std::uint16_t signExponent, std::uint64_t significand) {
  struct Bytes {
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::uint16_t padding[3];
  };
  return std::bit_cast<Extended>(Bytes{significand, signExponent, {0, 0, 0}});
}
inline bool isNaN(Extended x) { return std::isnan(x); }
inline bool isInf(Extended x) { return std::isinf(x); }
inline bool signBit(Extended x) { return std::signbit(x); }
inline Extended abs(Extended x) { return std::fabs(x); }
inline Extended correctlyRoundedSquareRoot(Extended x) { return __builtin_sqrtl(x); }

// Below 2^62 in magnitude, adding and subtracting 2^63 rounds to the nearest
// whole number (the spacing is 1 from 2^63 to 2^64), and one step back where
// that rounded up gives the truncation; this needs no change of the rounding
// mode, which the integer conversion costs (two control-word loads, the
// slowest part of a source step). Every extended value of magnitude 2^63 or
// more is already whole, so the integer detour covers exactly the range where
// it is exact.
inline Extended truncate(Extended x) {
  const Extended magnitude = std::fabs(x);
  if (!(magnitude < 0x1p62L)) [[unlikely]] {
    if (!(magnitude < 0x1p63L)) return x;
    return std::copysign(static_cast<Extended>(static_cast<std::int64_t>(x)), x);
  }
  const Extended nearest = (magnitude + 0x1p63L) - 0x1p63L;
  // Whether nearest rounded up is a coin toss for the curve's quotients, which
  // a branch would mispredict half the time (the compiler makes one of any
  // conditional here): a conditional move picks nearest - 1 where
  // nearest > magnitude.
  Extended whole = nearest;
  __asm__("fcomi %1, %0\n\tfcmovnbe %2, %0" : "+t"(whole) : "u"(magnitude), "f"(nearest - 1.0L) : "cc");
  return std::signbit(x) ? -whole : whole;
}

// rintl rounds in the current mode, which ScopedEnvironment holds at nearest.
inline Extended nearestWhole(Extended x) { return ::rintl(x); }

// Whole already, so the integer store is exact in any rounding mode; it pops
// its operand, as the clobber tells the compiler.
inline std::int64_t wholeToInt64(Extended whole) {
  std::int64_t k;
  __asm__("fistpll %0" : "=m"(k) : "t"(whole) : "st");
  return k;
}

#endif

// x with `digits` significant digits, correctly rounded to nearest, ties to
// even, in the form of printf's %.*Le: "3.14159270000000000e+00" for 18.
std::string toScientific(Extended x, int digits);

}  // namespace exact::fpu
