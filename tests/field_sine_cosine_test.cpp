// The portable kernels' sine and cosine against MPFR: every result within one
// ulp of the correctly rounded value, the two widths bit for bit alike, and the
// lanes beyond the reduction's reach correctly rounded.

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

#include "exact/exact.hpp"
#include "field/internal/kernel.hpp"
#include "field/internal/sine_cosine.hpp"
#include "fpu_fixture.hpp"
#include "random_bits.hpp"

namespace {

using field::internal::kSineCosineReach;

struct Reference {
  double sine;
  double cosine;
};

Reference correctlyRounded(double x) {
  mpfr_t a, s, c;
  mpfr_inits2(53, a, s, c, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(a, x, MPFR_RNDN);
  mpfr_sin_cos(s, c, a, MPFR_RNDN);
  const Reference result{mpfr_get_d(s, MPFR_RNDN), mpfr_get_d(c, MPFR_RNDN)};
  mpfr_clears(a, s, c, static_cast<mpfr_ptr>(nullptr));
  return result;
}

// The double nearest k * pi/2: where the reduction cancels most.
double nearestMultipleOfHalfPi(std::int64_t k) {
  mpfr_t a;
  mpfr_init2(a, 200);
  mpfr_const_pi(a, MPFR_RNDN);
  mpfr_mul_si(a, a, static_cast<long>(k), MPFR_RNDN);
  mpfr_div_2ui(a, a, 1, MPFR_RNDN);
  const double x = mpfr_get_d(a, MPFR_RNDN);
  mpfr_clear(a);
  return x;
}

// Doubles in the order of their values, +0 and -0 alike: the distance in ulps.
std::int64_t ordered(double x) {
  std::int64_t bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
}
std::int64_t ulpsBetween(double a, double b) {
  const std::int64_t d = ordered(a) - ordered(b);
  return d < 0 ? -d : d;
}
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Edge arguments: zeros, the smallest doubles, the polynomials' edge at pi/4,
// the curve's own phases, the doubles nearest multiples of pi/2 up to the
// reach, the reach itself and beyond, the largest double, the special values.
std::vector<double> edgeArguments() {
  std::vector<double> x = {0.0, 0x1p-1074, 0x1p-1022, 0x1p-30, 0x1p-26, 1e-8, 0.5, 1, 3.1415927,
                           2 * 3.1415927, 2 * 3.1415927 * (1 - 0x1p-52), std::numbers::pi / 4, 100, 1e5,
                           kSineCosineReach, std::nextafter(kSineCosineReach, 0.0),
                           std::nextafter(kSineCosineReach, 1e9), 1e22, 1e300,
                           std::numeric_limits<double>::max()};
  for (const std::int64_t k : {1, 2, 3, 4, 5, 7, 100, 355, 1000, 102943, 260515, 667544}) {
    for (double near = nearestMultipleOfHalfPi(k), n = 0; n < 3; ++n) {
      x.push_back(near);
      x.push_back(std::nextafter(near, 0.0));
      near = std::nextafter(near, 1e9);
    }
  }
  for (double at = std::numbers::pi / 4, n = 0; n < 4; ++n, at = std::nextafter(at, 1.0)) x.push_back(at);
  const std::size_t positive = x.size();
  for (std::size_t i = 0; i < positive; ++i) x.push_back(-x[i]);
  return x;
}

// The field's phases, uniform in [0, 2 pi) and a little beyond for a slit's
// turn, and doubles of every magnitude to 2^24 (uniform in the exponent).
std::vector<double> randomArguments() {
  RandomBits random(20261231);
  std::vector<double> x;
  for (int i = 0; i < 20000; ++i) {
    x.push_back(static_cast<double>(random.next() >> 11) * 0x1p-53 * 8);
  }
  for (int i = 0; i < 20000; ++i) {
    const double mantissa = 1 + static_cast<double>(random.next() >> 12) * 0x1p-52;
    const double value = std::ldexp(mantissa, static_cast<int>(random.between(-40, 23)));
    x.push_back(random.next() % 2 == 0 ? value : -value);
  }
  return x;
}

using Variant = void (*)(const double*, double*, double*, std::size_t);

struct Computed {
  std::vector<double> sine;
  std::vector<double> cosine;
};

Computed compute(Variant variant, const std::vector<double>& x) {
  Computed c{std::vector<double>(x.size()), std::vector<double>(x.size())};
  variant(x.data(), c.sine.data(), c.cosine.data(), x.size());
  return c;
}

using PortableSineCosineTest = FloatingPointEnvironmentTest;

TEST_F(PortableSineCosineTest, WithinAnUlpOfTheCorrectRoundingAndAlikeInEveryWidth) {
  const exact::fpu::ScopedEnvironment environment;
  std::vector<double> x = edgeArguments();
  const std::size_t edges = x.size();
  for (const double r : randomArguments()) x.push_back(r);
  const Computed two = compute(field::internal::sineCosinePortable, x);
  const bool avx2 = exact::supports(exact::InstructionSet::Avx2);
  const Computed four = avx2 ? compute(field::internal::sineCosinePortableAvx2, x) : two;
  for (std::size_t i = 0; i < x.size(); ++i) {
    SCOPED_TRACE(testing::Message() << (i < edges ? "edge " : "random ") << i << ": " << std::hexfloat << x[i]);
    const Reference expected = correctlyRounded(x[i]);
    ASSERT_LE(ulpsBetween(two.sine[i], expected.sine), 1) << std::hexfloat << two.sine[i] << " " << expected.sine;
    ASSERT_LE(ulpsBetween(two.cosine[i], expected.cosine), 1)
        << std::hexfloat << two.cosine[i] << " " << expected.cosine;
    // Beyond the reach MPFR answers, correctly rounded.
    if (std::fabs(x[i]) > kSineCosineReach) {
      ASSERT_TRUE(sameBits(two.sine[i], expected.sine));
      ASSERT_TRUE(sameBits(two.cosine[i], expected.cosine));
    }
    ASSERT_TRUE(sameBits(four.sine[i], two.sine[i]));
    ASSERT_TRUE(sameBits(four.cosine[i], two.cosine[i]));
  }
}

TEST_F(PortableSineCosineTest, InfinitiesAndNaNGiveNaN) {
  const exact::fpu::ScopedEnvironment environment;
  const std::vector<double> x = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN(), 0.5};
  for (const Variant variant : {field::internal::sineCosinePortable, field::internal::sineCosinePortableAvx2}) {
    if (variant == field::internal::sineCosinePortableAvx2 && !exact::supports(exact::InstructionSet::Avx2)) continue;
    const Computed c = compute(variant, x);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_TRUE(std::isnan(c.sine[i])) << i;
      EXPECT_TRUE(std::isnan(c.cosine[i])) << i;
    }
    // A NaN in one lane leaves its neighbour alone.
    EXPECT_EQ(c.sine[3], correctlyRounded(0.5).sine);
  }
}

}  // namespace
