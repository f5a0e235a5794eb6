// The software extended type on hard cases with their results pinned as the
// x87 gives them, so that a machine without an x87 checks itself against it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "extended/extended.hpp"

namespace {

using extended::Extended;
using extended::scaleByPowerOfTwo;
using extended::toScientific;

// The fields go in as given, with no normalizing: the significand's top bit, 2^63, is the explicit
// integer bit, so a caller sets it itself for a nonzero exponent. The exponent is biased by 16383
// (0x3FFF), and the top bit of the first argument is the sign.
Extended bits(std::uint16_t signExponent, std::uint64_t significand) {
  return Extended::fromBits(signExponent, significand);
}

// Compares the encodings and not the values: == takes +0 and -0 as equal and a NaN as unequal to
// itself, so it could pin neither the sign of a zero nor the default NaN.
void expectBits(Extended got, Extended expected) {
  EXPECT_EQ(got.signExponent(), expected.signExponent()) << std::hex << got.significand();
  EXPECT_EQ(got.significand(), expected.significand()) << std::hex << got.significand();
}

const Extended kOne = 1;
const Extended kInfinity = Extended::infinity();
const Extended kLargest = Extended::largest();
// Exponent field 0 has the same scale as field 1, so the lowest significand bit weighs 2^(-16382 -
// 63) = 2^-16445. This is the unit in which the subnormal cases below count.
const Extended kSmallestSubnormal = bits(0x0000, 1);
const Extended kSmallestNormal = bits(0x0001, 0x8000000000000000);
const Extended kDefaultNaN = Extended::defaultNaN();

// One row of the arithmetic table. Plain ints and doubles in a row convert implicitly to the
// extended type, so a double operand has to be exact as written.
struct BinaryCase {
  const char* what;
  char operation;
  Extended a;
  Extended b;
  Extended expected;
};

TEST(Extended, ArithmeticRoundsAsTheX87OnItsHardCases) {
  // The last place of 1 is worth 2^-63, so this is exactly half of it.
  const Extended halfUnit = bits(0x3FBF, 0x8000000000000000);  // 2^-64
  // The product tie in numbers: (2^32 + 1)^2 = 2^64 + 2^33 + 1 needs 65 bits, and the last 1 is
  // half a unit, dropped because 0x8000000100000000 is even. Just below the smallest normal, the
  // product is 2^63 - 1/2 subnormal units: the tie goes up to 2^63, a carry that must also turn
  // exponent field 0 into 1.
  const BinaryCase cases[] = {
      {"1 + 2^-64 is a tie, to the even 1", '+', kOne, halfUnit, kOne},
      {"(1 + 2^-63) + 2^-64 is a tie, to the even 1 + 2^-62", '+', bits(0x3FFF, 0x8000000000000001), halfUnit,
       bits(0x3FFF, 0x8000000000000002)},
      {"overflow to infinity", '+', kLargest, kLargest, kInfinity},
      {"infinity - infinity is invalid", '-', kInfinity, kInfinity, kDefaultNaN},
      {"an exact cancellation is +0", '-', kOne, kOne, bits(0x0000, 0)},
      {"-0 + -0 keeps its sign", '+', -Extended{0}, -Extended{0}, bits(0x8000, 0)},
      {"subnormals add exactly", '+', kSmallestSubnormal, kSmallestSubnormal, bits(0x0000, 2)},
      {"below the smallest normal, a subnormal", '-', kSmallestNormal, kSmallestSubnormal,
       bits(0x0000, 0x7FFFFFFFFFFFFFFF)},
      {"cancellation down to one bit", '-', bits(0x3FFF, 0x8000000000000001), kOne, bits(0x3FC0, 0x8000000000000000)},
      {"(2^32 + 1)^2 is a tie, to even", '*', 0x1p32 + 1, 0x1p32 + 1, bits(0x403F, 0x8000000100000000)},
      {"half the smallest normal is subnormal", '*', kSmallestNormal, 0.5, bits(0x0000, 0x4000000000000000)},
      {"just below the smallest normal rounds up to it", '*', kSmallestNormal, bits(0x3FFE, 0xFFFFFFFFFFFFFFFF),
       kSmallestNormal},
      {"overflow of a product", '*', kLargest, 2, kInfinity},
      {"0 * infinity is invalid", '*', 0, kInfinity, kDefaultNaN},
      {"a subnormal scaled back to normal", '*', kSmallestSubnormal, 0x1p64, bits(0x0002, 0x8000000000000000)},
      {"1/3", '/', 1, 3, bits(0x3FFD, 0xAAAAAAAAAAAAAAAB)},
      {"2/3", '/', 2, 3, bits(0x3FFE, 0xAAAAAAAAAAAAAAAB)},
      {"1/0 is infinity (zero divide)", '/', 1, 0, kInfinity},
      {"-1/0 is -infinity", '/', -1, 0, -kInfinity},
      {"0/0 is invalid", '/', 0, 0, kDefaultNaN},
      {"a huge quotient overflows", '/', kLargest, kSmallestSubnormal, kInfinity},
      {"half the smallest subnormal is a tie, to 0", '/', kSmallestSubnormal, 2, bits(0x0000, 0)},
      {"1.5 subnormal units is a tie, to 2", '/', bits(0x0000, 3), 2, bits(0x0000, 2)},
      {"a subnormal quotient", '/', kSmallestNormal, 3, bits(0x0000, 0x2AAAAAAAAAAAAAAB)},
  };
  for (const BinaryCase& c : cases) {
    SCOPED_TRACE(c.what);
    switch (c.operation) {
      case '+': expectBits(c.a + c.b, c.expected); break;
      case '-': expectBits(c.a - c.b, c.expected); break;
      case '*': expectBits(c.a * c.b, c.expected); break;
      // Division is the fallback, so a new operation character needs its own case above.
      default: expectBits(c.a / c.b, c.expected); break;
    }
  }
}

// Halving the exponent depends on its parity: 2^-16445 = 2 * 2^-16446 has the root sqrt(2) *
// 2^-8223, hence the digits of sqrt 2 at 16383 - 8223 = 0x1FE0. The root of the largest number is
// a hair below 2^8192 * (1 - 2^-65), itself a midpoint, so it rounds down to all ones and not up
// to 2^8192.
TEST(Extended, SquareRootRoundsAsTheX87NextToMidpoints) {
  const struct {
    const char* what;
    Extended x;
    Extended expected;
  } cases[] = {
      {"sqrt 2", 2, bits(0x3FFF, 0xB504F333F9DE6484)},
      {"sqrt 1/2", 0.5, bits(0x3FFE, 0xB504F333F9DE6484)},
      {"sqrt -0 is -0", -Extended{0}, bits(0x8000, 0)},
      {"sqrt -1 is invalid", -1, kDefaultNaN},
      {"the smallest subnormal", kSmallestSubnormal, bits(0x1FE0, 0xB504F333F9DE6484)},
      {"the largest number", kLargest, bits(0x5FFE, 0xFFFFFFFFFFFFFFFF)},
      {"just above a midpoint", bits(0x3F93, 0x99242B41AD08DDAE), bits(0x3FC9, 0x8C01E7E030386930)},
      {"just below a midpoint", bits(0x3EB7, 0xDA1D66575AB763AE), bits(0x3F5B, 0xA716C20779E0E499)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Argument-dependent lookup finds squareRoot in the namespace of the extended type; the
    // whole-number functions below are found the same way.
    expectBits(squareRoot(c.x), c.expected);
  }
}

// The minimum integer stands for a value out of range, but is also a true result: -2^31 - 1/2 ties
// to the even -2^31, which fits int32. The range applies after rounding, so 2^31 - 1/2 becomes
// 2^31, good for int64 and out of range for int32.
TEST(Extended, WholeNumbersRoundTiesToEvenAndMarkTheirRange) {
  const struct {
    Extended x;
    double truncated;
    double nearest;
    std::int64_t int64;
    std::int32_t int32;
  } cases[] = {
      {2.5, 2, 2, 2, 2},
      {3.5, 3, 4, 4, 4},
      {-2.5, -2, -2, -2, -2},
      {-2.75, -2, -3, -3, -3},
      {0x1p63, 0x1p63, 0x1p63, INT64_MIN, INT32_MIN},
      {-0x1p63, -0x1p63, -0x1p63, INT64_MIN, INT32_MIN},
      {bits(0x403C, 0xFFFFFFFFFFFFFFFE), 0x1p62 - 1, 0x1p62, 0x4000000000000000, INT32_MIN},  // 2^62 - 1/2
      {0x1p31 - 0.5, 0x1p31 - 1, 0x1p31, 0x80000000, INT32_MIN},
      {-0x1p31 - 0.5, -0x1p31, -0x1p31, -0x80000000LL, INT32_MIN},
      {kInfinity, INFINITY, INFINITY, INT64_MIN, INT32_MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.x));
    EXPECT_EQ(static_cast<double>(truncate(c.x)), c.truncated);
    EXPECT_EQ(static_cast<double>(nearestInteger(c.x)), c.nearest);
    EXPECT_EQ(roundToInt64(c.x), c.int64);
    EXPECT_EQ(roundToInt32(c.x), c.int32);
  }
  // 2^63 - 1/2 rounds to the even 2^63, outside the range.
  EXPECT_EQ(roundToInt64(Extended{0x1p63} - 0.5), INT64_MIN);
  // Truncation drops the half before the range matters, so the same operand that overflows when
  // rounded fits here as 2^63 - 1.
  EXPECT_EQ(truncateToInt64(Extended{0x1p63} - 0.5), INT64_MAX);
  // A negative fraction truncates to -0, which only the comparison of bits can tell from +0.
  expectBits(truncate(Extended{-0.3}), bits(0x8000, 0));
  expectBits(nearestInteger(Extended{0.3}), bits(0x0000, 0));
}

// The sums are formed in the extended type, where they are exact; in double they would already be
// rounded before the conversion under test.
TEST(Extended, ConvertsToDoubleWithOneRounding) {
  EXPECT_EQ(static_cast<double>(Extended{1} + 0x1p-53), 1.0);                   // a tie, to even
  EXPECT_EQ(static_cast<double>(Extended{1} + 3 * Extended{0x1p-53}), 1 + 0x1p-51);  // a tie, up to even
  EXPECT_EQ(static_cast<double>(Extended{0x1p-1074} / 2), 0.0);                 // a tie, to 0
  EXPECT_EQ(static_cast<double>(Extended{0x1p-1074} * 3 / 4), 0x1p-1074);       // subnormal
  EXPECT_EQ(static_cast<double>(Extended{0x1.fffffffffffffp1023} + 0x1p970), INFINITY);  // a tie, to even 2^1024
  EXPECT_EQ(static_cast<double>(kLargest), INFINITY);
  EXPECT_EQ(static_cast<double>(-kSmallestSubnormal), 0.0);
  // The comparison with 0.0 accepts either zero, so the sign is checked apart.
  EXPECT_TRUE(std::signbit(static_cast<double>(-kSmallestSubnormal)));
  // Every double is an extended number.
  for (const double d : {0x1p-1074, 0x1.fffffffffffffp1023, -0.1, 0x1.8p-1030}) {
    EXPECT_EQ(static_cast<double>(Extended{d}), d);
  }
  EXPECT_TRUE(isNaN(Extended{NAN}));
  EXPECT_TRUE(std::isnan(static_cast<double>(kDefaultNaN)));
}

TEST(Extended, ComparesAsIeeeDoes) {
  const Extended nan = kDefaultNaN;
  EXPECT_TRUE(Extended{0} == -Extended{0});
  EXPECT_FALSE(Extended{0} < -Extended{0});
  EXPECT_FALSE(nan == nan);
  EXPECT_TRUE(nan != nan);
  // A NaN is unordered, so all four must be false; <= cannot be computed as the negation of >.
  EXPECT_FALSE(nan < 1 || nan > 1 || nan <= 1 || nan >= 1);
  // A strictly ascending chain through both signs, the subnormals and the infinities. Negative
  // numbers order against their magnitudes, and subnormals compare by significand alone.
  EXPECT_TRUE(-kInfinity < -kLargest && -kLargest < -1 && -1 < -kSmallestSubnormal &&
              -kSmallestSubnormal < 0 && Extended{0} < kSmallestSubnormal && kSmallestSubnormal < kSmallestNormal &&
              kSmallestNormal < 1 && Extended{1} < kLargest && kLargest < kInfinity);
  EXPECT_TRUE(Extended{2} >= 2 && Extended{2} <= 2);
}

// The text is rounded straight to 64 bits, with no double between. 1e-4950 is about 2.74 units of
// 2^-16445, hence 3.
TEST(Extended, ReadsDecimalsAsGxxRoundsLiterals) {
  const struct {
    const char* text;
    Extended expected;
  } cases[] = {
      {"3.1415927", bits(0x4000, 0xC90FDAD3F68CB9B7)},
      {"0.1", bits(0x3FFB, 0xCCCCCCCCCCCCCCCD)},
      {"1e28", bits(0x405C, 0x813F3978F8940984)},
      {"1e4608", bits(0x7BCA, 0xAE3511626ED559F0)},
      {"1e-4950", bits(0x0000, 3)},
      {"-0", bits(0x8000, 0)},
      {"1e5000", kInfinity},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    expectBits(Extended::fromDecimal(c.text), c.expected);
  }
  // Malformed text gives a NaN, not the value of its valid start.
  EXPECT_TRUE(isNaN(Extended::fromDecimal("3,14")));
}

TEST(Extended, ScalesByPowersOfTwoWithOneRounding) {
  expectBits(scaleByPowerOfTwo(3, -16446), bits(0x0000, 2));  // 1.5 units, a tie to even
  // The single low bit has to move up 63 places to become the integer bit.
  expectBits(scaleByPowerOfTwo(kSmallestSubnormal, 16445), kOne);
  expectBits(scaleByPowerOfTwo(kOne, 16384), kInfinity);
  // An exponent this far out must end in zero and not wrap around in the 15-bit field.
  expectBits(scaleByPowerOfTwo(kOne, -2000000000), bits(0x0000, 0));
  expectBits(scaleByPowerOfTwo(-kOne, 16383), bits(0xFFFE, 0x8000000000000000));
}

// The second argument counts significant digits, the one before the point included. The exponent
// has a sign and at least two digits.
TEST(Extended, WritesCorrectlyRoundedDigits) {
  // A quotient rounded to double would already differ here, ending in 315.
  EXPECT_EQ(toScientific(Extended{1} / 3, 18), "3.33333333333333333e-01");
  EXPECT_EQ(toScientific(0x1p64, 18), "1.84467440737095516e+19");
  EXPECT_EQ(toScientific(0.125, 2), "1.2e-01");  // a tie, to even
  EXPECT_EQ(toScientific(kSmallestSubnormal, 18), "3.64519953188247460e-4951");
  EXPECT_EQ(toScientific(-kLargest, 18), "-1.18973149535723177e+4932");
  EXPECT_EQ(toScientific(0, 3), "0.00e+00");
  EXPECT_EQ(toScientific(-kInfinity, 18), "-inf");
}

}  // namespace
