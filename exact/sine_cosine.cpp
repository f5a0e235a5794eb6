// Sine and cosine correctly rounded to the extended format.
//
// The fast path evaluates both to within 2^-77.5 relative at worst (and much
// closer for most arguments, as its error bound shrinks with the square of the
// reduced argument), keeps the result as an unevaluated sum yh + yl, and asks
// whether every value within that bound rounds to the same extended number
// (Ziv's rounding test). When it does, that
// number is the correctly rounded result; when it does not, or the argument is
// outside the fast range, MPFR computes the result, correct by construction.
//
// Notation for the error bounds below: u = 2^-64, the relative rounding error of
// one extended operation (round to nearest, 64-bit significand); v = 2^-53, the
// same for a double. The bounds need the computation's environment: x87 and SSE
// rounding to nearest, the x87 at 64-bit precision (ScopedEnvironment).

#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <mutex>

#include "exact/fpu.hpp"
#include "exact/internal/extended_constants.hpp"
#include "exact/internal/extended_mpfr.hpp"
#include "exact/internal/sine_table.hpp"

namespace exact::fpu {

namespace {

using internal::kPiStep1;
using internal::kPiStep2;
using internal::kPiStep3;
using internal::kSineTable;
using internal::kStepsPerRadian;
using internal::SineEntry;

// Arguments of smaller magnitude have sin x = x and cos x = 1 after rounding:
// |sin x - x| < x^3/6 < 2^-66 |x| and 1 - cos x < x^2/2 < 2^-67, both below half
// the spacing of the extended numbers next to x and below 1 (2^-65 |x|, 2^-65).
// The double tails below would underflow for such arguments, so they go first.
constexpr Extended kTinyLimit = 0x1p-33;

// The fast path's range. Below it the breakpoint index k = round(x * 512/pi)
// has |k| < 2^20, so k times a 44-bit part of pi/512 is exact in 64 bits.
constexpr Extended kFastLimit = 0x1p12;

// Adding and subtracting 1.5 * 2^63 rounds an extended number of magnitude below
// 2^62 to the nearest whole number (the spacing is 1 from 2^63 to 2^64).
constexpr Extended kRoundingShift = 0x1.8p63;

// Splits a 64-bit significand into two halves of at most 32 bits (Veltkamp).
constexpr Extended kSplitter = 0x1.00000001p32;

// 1/6 rounded to the extended format (relative error at most u).
using internal::kSixth;

struct Split {
  Extended high;
  Extended low;
};

inline Split split(Extended a) {
  const Extended scaled = a * kSplitter;
  const Extended high = scaled - (scaled - a);
  return {high, a - high};
}

// The error of the rounded product a * b, exactly (Dekker): a = a1 + a2 and
// b = b1 + b2 with halves of at most 32 bits, so each partial product is exact.
inline Extended productError(Extended product, double a1, double a2, const Split& b) {
  return ((a1 * b.high - product) + a1 * b.low + a2 * b.high) + a2 * b.low;
}

// The rounding test: yh + yl carries an absolute error of at most bound. When
// both ends of that interval round to yh, so does every value inside it, since
// rounding is monotonic; the true value then rounds to yh. The two sums are
// done by the processor's own rounding, so the spacing next to yh (halved below
// a power of two) needs no case of its own. Both ends are formed with one
// rounding of at most u * |yl +- bound| <= 2^-127 |yh|, which the bounds below
// carry as margin.
inline bool roundsSafely(Extended yh, Extended yl, double bound) {
  const Extended up = yl + bound;
  const Extended down = yl - bound;
  return yh + up == yh && yh + down == yh;
}

}  // namespace

bool detail::sineCosineFast(Extended x, SineCosine& result) {
  const Extended magnitude = abs(x);
  if (!(magnitude < kFastLimit)) return false;
  if (magnitude < kTinyLimit) {
    result = {x, 1};
    return true;
  }

  // Reduction: x = k*pi/512 + r. k rounds the product of x with 512/pi as a
  // double, within 2^-52.9 relative of x*512/pi (two roundings): off by less
  // than 2^-32 below 2^12 and by less than 2^-53 near 1/2. So
  // |r| <= (1/2 + 2^-32) * pi/512 < pi/1024 * (1 + 2^-31).
  const Extended kx = (x * kStepsPerRadian + kRoundingShift) - kRoundingShift;
  const std::int64_t k = wholeToInt64(kx);
  const auto kd = static_cast<double>(k);
  // pi/512 = kPiStep1 + kPiStep2 + kPiStep3 within 2^-148: two 44-bit heads and a
  // double. With |k| < 2^20 both k * kPiStep products have at most 64 bits and
  // are exact. x - k*kPiStep1 is exact as well: for k != 0, x and k*kPiStep1 are
  // within a factor 2 of each other (Sterbenz). That is plain for |k| >= 2; for
  // k = 1, x > pi/1024 - 2^-61 by the bound on k above, while kPiStep1/2 lies
  // below pi/1024 - 2^-53 (likewise for k = -1).
  const Extended t = x - kx * kPiStep1;
  const Extended stepPart = kx * kPiStep2;
  // rh + re == t - stepPart exactly: Fast2Sum when |t| >= |stepPart|, which
  // fails only for r within 2^-30 of zero; the six-operation two-sum there.
  Extended rh = t - stepPart;
  Extended re;
  if (abs(t) >= abs(stepPart)) [[likely]] {
    re = (t - rh) - stepPart;
  } else {
    const Extended tBack = rh + stepPart;
    re = (t - tBack) + (-stepPart - (rh - tBack));
  }
  // r = rh + rl within 2^-124: |re| <= 2^-73 converts to a double with error
  // 2^-126, |k * kPiStep3| < 2^-75 rounds with error 2^-128, the difference
  // (< 2^-72.4) with 2^-125.4, and k times the error of the three parts is
  // below 2^20 * 2^-148.
  double rl = static_cast<double>(re) - kd * kPiStep3;

  // The breakpoint k*pi/512 = q*pi/2 + j*pi/512. With s = sin(j'*pi/512) and
  // c = cos(j'*pi/512) from the quarter-turn table (j' = j for even q, 256 - j
  // for odd q), and rho = r for even q, -r for odd q:
  //   sin(x) = (+1, +1, -1, -1)[q] * (s cos(rho) + c sin(rho))
  //   cos(x) = (+1, -1, -1, +1)[q] * (c cos(rho) - s sin(rho)).
  // The signs are applied at the end, exactly.
  const auto m = static_cast<unsigned>(k) & 1023u;
  const unsigned quadrant = m >> 8;
  const unsigned j = m & 255u;
  const bool oddQuadrant = (quadrant & 1u) != 0;
  const unsigned sineIndex = oddQuadrant ? 256 - j : j;
  const SineEntry& se = kSineTable[sineIndex];
  const SineEntry& ce = kSineTable[256 - sineIndex];
  if (oddQuadrant) {
    rh = -rh;
    rl = -rl;
  }
  const Extended sh = Extended{se.head} + se.middle;  // exact: s rounded to extended
  const Extended ch = Extended{ce.head} + ce.middle;

  // sin = s + c*rho + s*A + c*B and cos = c - s*rho + c*A - s*B with
  // A = cos(rho) - 1 and B = sin(rho) - rho. The leading products c*rh and s*rh
  // are formed exactly (value plus error), the leading terms of s*A, c*B, c*A,
  // s*B in extended, and everything below 2^-37 of the result in doubles.
  const Split rs = split(rh);
  const Extended cr = ch * rh;
  const Extended crError = productError(cr, ce.head, ce.middle, rs);
  const Extended sr = sh * rh;
  const Extended srError = productError(sr, se.head, se.middle, rs);
  const Extended r2 = rh * rh;
  const Extended halfR2 = r2 * 0.5;
  const Extended sixthR2 = r2 * kSixth;
  // s*(-r^2/2) and c*(-r^2/2): two roundings, and the omitted table tail times
  // r^2/2 is below u of the term, so each is within 3u of its exact value.
  const Extended sa = -(sh * halfR2);
  const Extended ca = -(ch * halfR2);
  // c*(-r^3/6) as -(c*r)*(r^2/6): the rounded c*r, r^2, 1/6 and two products,
  // plus the omitted table tail, give at most 6u.
  const Extended cb = -(cr * sixthR2);
  const Extended sb = -(sr * sixthR2);

  // The double tails, |r| <= 2^-8.35. tailA = A + r^2/2 and tailB = B + rh^3/6:
  // the parts of A and B that rl makes (-rh*rl, -rh^2*rl/2) and the series
  // terms from r^4 and r^5 on. The series are cut after r^8 and r^9, leaving
  // r^10/10! < 2^-105 and r^11/11! < 2^-117. |s*tailA| < 2^-38 s and
  // |c*tailB| < 2^-48, each within 8v of its value.
  const double rd = static_cast<double>(rh);
  const double rd2 = rd * rd;
  const double tailA = -rd * rl + rd2 * rd2 * (1.0 / 24 - rd2 * (1.0 / 720 - rd2 * (1.0 / 40320)));
  const double tailB =
      -0.5 * rd2 * rl + rd * rd2 * rd2 * (1.0 / 120 - rd2 * (1.0 / 5040 - rd2 * (1.0 / 362880)));
  const double sd = se.head + se.middle;
  const double cd = ce.head + ce.middle;
  // c*rl + cl*rh and their cosine counterparts finish the exact leading
  // product; the table tails finish s and c. These sums stay below
  // 2^-37.9 s + 2^-64.5 and lose at most 2^-87 s + 2^-113 in all.
  const double sineLow = se.tail + (cd * rl + ce.tail * rd) + (sd * tailA + cd * tailB);
  const double cosineLow = ce.tail - (sd * rl + se.tail * rd) + (cd * tailA - sd * tailB);

  // s + c*rh without error (Fast2Sum: s is 0 or at least sin(pi/512), more
  // than pi/1024 >= |c*rh|, so its exponent is at least that of the product),
  // then the small terms in extended; each of the three sums loses at most u
  // of |s*A| + |c*B| plus 2^-100 of the result.
  const Extended sineHigh = sh + cr;
  const Extended sineRest = ((sa + cb) + (((sh - sineHigh) + cr) + crError)) + sineLow;
  const Extended cosineHigh = ch - sr;
  const Extended cosineRest = ((ca - sb) + (((ch - cosineHigh) - sr) - srError)) + cosineLow;

  // The result as yh + yl: yh rounds the sum once; high - yh is exact (Sterbenz:
  // the rest is below 2^-15 of high), and adding the rest back rounds by
  // at most u * |yl| < 2^-127 |yh|.
  const Extended sineY = sineHigh + sineRest;
  const Extended sineYLow = (sineHigh - sineY) + sineRest;
  const Extended cosineY = cosineHigh + cosineRest;
  const Extended cosineYLow = (cosineHigh - cosineY) + cosineRest;

  // Error bound of the sine, adding up the steps above:
  //   s*A term 3u, c*B term 6u, and 3u of |s*A| + |c*B| in the extended sums;
  //   the double tails 2^-87 s <= 2^-86 |y|, since s <= 2.01 |y| whenever s != 0
  //   (the breakpoint is a whole step pi/512 away from a zero of the sine and
  //   rho at most half a step); the series cut 2^-104 |y|; the rounded yl and
  //   the test's own sums 2^-126 |y|: together below 2^-85.9 |y|;
  //   the reduction 2^-124, the table 2^-117, the double sums 2^-113: below 2^-112.
  // The bound is evaluated in doubles from s, c and r, away from the extended
  // work: |s*A| <= s r^2/2, |c*B| <= c |r|^3/6 and |y| <= s + c |r|, with the
  // constants rounded up to cover the double evaluation. The cosine's bound is
  // the same with s and c exchanged.
  constexpr double kU = 0x1p-64;
  const double ra = std::fabs(rd);
  const double sineBound =
      kU * rd2 * (3.2 * sd + 1.55 * cd * ra) + 0x1p-85 * (sd + cd * ra) + 0x1p-112;
  const double cosineBound =
      kU * rd2 * (3.2 * cd + 1.55 * sd * ra) + 0x1p-85 * (cd + sd * ra) + 0x1p-112;
  if (!roundsSafely(sineY, sineYLow, sineBound) || !roundsSafely(cosineY, cosineYLow, cosineBound)) {
    return false;
  }
  result = {(quadrant & 2u) != 0 ? -sineY : sineY, ((quadrant + 1) & 2u) != 0 ? -cosineY : cosineY};
  return true;
}

SineCosine detail::sineCosineExact(Extended x) {
  if (!(abs(x) < 0x1p63)) return {0, 0};
  // The curve's threads may all land here at once. An MPFR built without
  // thread-local storage (as a cross build for Windows may be) shares its
  // caches among them, and freeing them below would pull memory from under
  // another thread: such a build is taken one thread at a time.
  static std::mutex shared;
  std::unique_lock<std::mutex> oneAtATime(shared, std::defer_lock);
  if (!mpfr_buildopt_tls_p()) oneAtATime.lock();
  mpfr_t argument, sine, cosine;
  mpfr_inits2(internal::kMpfrDigits, argument, sine, cosine, static_cast<mpfr_ptr>(nullptr));
  internal::setMpfr(argument, x);
  mpfr_sin_cos(sine, cosine, argument, MPFR_RNDN);
  const SineCosine result{internal::fromMpfr(sine), internal::fromMpfr(cosine)};
  mpfr_clears(argument, sine, cosine, static_cast<mpfr_ptr>(nullptr));
  // MPFR keeps the constant pi per thread; a worker thread that ends would
  // leave it behind, so this call takes nothing with it.
  mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);
  return result;
}

}  // namespace exact::fpu
