#pragma once

// Internal to field/: the sine and cosine of several doubles at once, for the
// field's phases where the build has no SLEEF. Written once over a type L with
// GCC vector extensions: L::V holds L::kWidth doubles, L::VI as many unsigned
// 64-bit integers. Only + - * and bit operations on whole vectors, and none of
// them fused: every width (and the wasm build, which has no fused form) gives
// the same bits. Included only by the portable kernel sources, each with a
// type of its own file, so no code compiled for a wide set is shared with
// another (see kernel_body.hpp); nothing from the standard library is used.
//
//   sineCosine<L>({0.5, 3.1415927}) -> sine   {0x1.eaee8744b05fp-2, -0x1.8ea91fae59d9ap-25}
//                                      cosine {0x1.c1528065b7d5p-1, -0x1.ffffffffffff6p-1}
//   sineCosine<L>({1e300, NaN})     -> both lanes from sineCosineFallback: MPFR's rounding, NaN
//
// Error: below 0.8 ulp (measured against MPFR at 200 bits over 2^21 random
// arguments each in [0, 6.3), [0, 20) and [0, 2^20) by
// tests/field_sine_cosine_campaign.cpp: 0.79 at most), so every result is the
// correctly rounded value or a neighbour; the unit tests check that over edge
// and random arguments. The sign of a zero is not kept: sin(-0)
// gives +0.
//
// Steps, for |x| <= 2^20 (everything else goes to sineCosineFallback):
// 1. k = nearest(x * 2/pi), whose two low bits name the quadrant.
// 2. r = x - k * pi/2 as a pair rh + rl, with pi/2 split into three parts of
//    33 significant bits and a fourth of 53 (P1..P4): k < 2^20, so each k*Pi
//    for i <= 3 is exact; x - k*P1 is exact (x and k*P1 are multiples of
//    ulp(x) and their difference is below 1); the next two subtractions keep
//    their rounding errors (TwoSum). P1+..+P4 misses pi/2 by 2^-160, so r is
//    off by at most 2^-139 + 2^-104 * |rl|; the nearest approach of a double
//    below 2^20 to a multiple of pi/2 is far above that, so r carries about
//    100 correct bits even there.
// 3. On |r| <= pi/4 (a rounding beyond): sin r = r + r^3 S(r^2) and
//    cos r = 1 - r^2/2 + r^4 C(r^2), S and C minimax polynomials of degree 5
//    whose error is below 2^-58 (the coefficients are those of fdlibm's
//    kernels, figures from the literature). rl enters to first order:
//    sin(rh + rl) = sin rh + rl cos rh, cos(rh + rl) = cos rh - rl sin rh.
//    1 - r^2/2 is formed with its rounding error recovered, so the one rounding
//    left in cos is the final sum's.
// 4. The quadrant swaps the two and sets their signs.

#include <cstddef>
#include <cstdint>

namespace field::internal {

// sin and cos of one double of any value, each correctly rounded (MPFR);
// NaN for an infinity or a NaN. Slow: for the lanes the vector form leaves.
void sineCosineFallback(double x, double& sine, double& cosine);

// Beyond this magnitude k * P1 is no longer exact.
inline constexpr double kSineCosineReach = 0x1p20;

namespace sine_cosine {
inline constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
// 1.5 * 2^52: adding it rounds a magnitude below 2^51 to a whole number,
// which then stands in the low bits of the sum's significand.
inline constexpr double kRoundingShift = 0x1.8p52;
inline constexpr double kP1 = 0x1.921fb544p+0;
inline constexpr double kP2 = 0x1.0b4611a6p-34;
inline constexpr double kP3 = 0x1.3198a2ep-69;
inline constexpr double kP4 = 0x1.b839a252049c1p-104;
inline constexpr double kS1 = -0x1.5555555555549p-3;
inline constexpr double kS2 = 0x1.111111110f8a6p-7;
inline constexpr double kS3 = -0x1.a01a019c161d5p-13;
inline constexpr double kS4 = 0x1.71de357b1fe7dp-19;
inline constexpr double kS5 = -0x1.ae5e68a2b9cebp-26;
inline constexpr double kS6 = 0x1.5d93a5acfd57cp-33;
inline constexpr double kC1 = 0x1.555555555554cp-5;
inline constexpr double kC2 = -0x1.6c16c16c15177p-10;
inline constexpr double kC3 = 0x1.a01a019cb1590p-16;
inline constexpr double kC4 = -0x1.27e4f809c52adp-22;
inline constexpr double kC5 = 0x1.1ee9ebdb4b1c4p-29;
inline constexpr double kC6 = -0x1.8fae9be8838d4p-37;
inline constexpr std::uint64_t kSignBit = 0x8000000000000000u;
}  // namespace sine_cosine

template <class L>
inline void sineCosine(typename L::V x, typename L::V& sine, typename L::V& cosine) {
  using V = typename L::V;
  using VI = typename L::VI;
  namespace c = sine_cosine;

  // 1. The quadrant.
  const V shifted = x * c::kTwoOverPi + c::kRoundingShift;
  const V k = shifted - c::kRoundingShift;
  const VI quadrant = __builtin_bit_cast(VI, shifted) & 3u;

  // 2. The reduced argument rh + rl, with TwoSum (Knuth) for the two
  // subtractions whose rounding errors are kept.
  const V y1 = x - k * c::kP1;
  const V p2 = k * c::kP2;
  const V y2 = y1 - p2;
  const V y2Part = y2 - y1;
  const V e2 = (y1 - (y2 - y2Part)) - (p2 + y2Part);
  const V p3 = k * c::kP3;
  const V y3 = y2 - p3;
  const V y3Part = y3 - y2;
  const V e3 = (y2 - (y3 - y3Part)) - (p3 + y3Part);
  const V tail = (e2 + e3) - k * c::kP4;
  const V rh = y3 + tail;
  const V rl = tail - (rh - y3);  // |y3| >= |tail| (Fast2Sum, Dekker)

  // 3. The polynomials on |r| <= pi/4.
  const V z = rh * rh;
  const V cube = z * rh;
  const V sTail = c::kS2 + z * (c::kS3 + z * (c::kS4 + z * (c::kS5 + z * c::kS6)));
  const V sinR = rh - ((z * (0.5 * rl - cube * sTail) - rl) - cube * c::kS1);
  const V z2 = z * z;
  const V cTail = z * (c::kC1 + z * (c::kC2 + z * c::kC3)) + z2 * z2 * (c::kC4 + z * (c::kC5 + z * c::kC6));
  const V half = 0.5 * z;
  const V oneMinusHalf = 1.0 - half;
  const V cosR = oneMinusHalf + (((1.0 - oneMinusHalf) - half) + (z * cTail - rh * rl));

  // 4. Quadrant q: sin x = (sin r, cos r, -sin r, -cos r)[q], and cos x =
  // sin(x + pi/2) the same with q + 1.
  const VI swap = VI{} - (quadrant & 1u);
  const VI sinBits = __builtin_bit_cast(VI, sinR);
  const VI cosBits = __builtin_bit_cast(VI, cosR);
  const VI sineSign = (quadrant & 2u) << 62;
  const VI cosineSign = ((quadrant + 1u) & 2u) << 62;
  sine = __builtin_bit_cast(V, ((cosBits & swap) | (sinBits & ~swap)) ^ sineSign);
  cosine = __builtin_bit_cast(V, ((sinBits & swap) | (cosBits & ~swap)) ^ cosineSign);

  // Lanes beyond the reach, infinities and NaNs (for which the comparison is false).
  const V magnitude = __builtin_bit_cast(V, __builtin_bit_cast(VI, x) & ~c::kSignBit);
  for (std::size_t i = 0; i < L::kWidth; ++i) {
    if (!(magnitude[i] <= kSineCosineReach)) [[unlikely]] {
      double s = 0;
      double co = 0;
      sineCosineFallback(x[i], s, co);
      sine[i] = s;
      cosine[i] = co;
    }
  }
}

}  // namespace field::internal
