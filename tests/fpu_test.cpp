#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fpu_fixture.hpp"
#include "exact/exact.hpp"
#include "platform/exceptions.hpp"

namespace {

namespace fpu = exact::fpu;
using fpu::Extended;

using FpuTest = FloatingPointEnvironmentTest;

TEST_F(FpuTest, StoreRoundsToNearestDoubleAndRaisesOnlyOnOverflow) {
  EXPECT_EQ(fpu::store(1.5L), 1.5);
  // Halfway between 1 and the next double: ties go to the even neighbour.
  EXPECT_EQ(fpu::store(1.0L + 0x1p-53L), 1.0);
  EXPECT_EQ(fpu::store(1.0L + 0x1p-53L + 0x1p-60L), 1.0 + 0x1p-52);
  // Just below the overflow threshold still rounds to the largest double.
  EXPECT_EQ(fpu::store(0x1.fffffffffffff7p1023L), 0x1.fffffffffffffp1023);
  EXPECT_THROW(fpu::store(0x1.fffffffffffff8p1023L), platform::EOverflow);
  EXPECT_THROW(fpu::store(-0x1p2000L), platform::EOverflow);
  EXPECT_EQ(fpu::store(0x1p-1070L), 0x1p-1070);  // denormal, no error
  EXPECT_EQ(fpu::store(0x1p-1100L), 0.0);        // underflow to zero, no error
}

TEST_F(FpuTest, DivideReportsTheConditionOfTheOperationItself) {
  EXPECT_EQ(fpu::divide(1, 4), 0.25L);
  EXPECT_THROW(fpu::divide(1, 0), platform::EZeroDivide);
  EXPECT_THROW(fpu::divide(-3, 0), platform::EZeroDivide);
  EXPECT_THROW(fpu::divide(0, 0), platform::EInvalidOp);
  const Extended inf = INFINITY;
  EXPECT_THROW(fpu::divide(inf, inf), platform::EInvalidOp);
}

TEST_F(FpuTest, SquareRootIsExtendedAndRejectsNegatives) {
  EXPECT_EQ(fpu::squareRoot(2.0L), std::sqrt(2.0L));
  EXPECT_NE(static_cast<double>(fpu::squareRoot(2.0L)), fpu::squareRoot(2.0L));
  EXPECT_THROW(fpu::squareRoot(-1.0L), platform::EInvalidOp);
}

TEST_F(FpuTest, TruncateMatchesTheLibraryEverywhere) {
  const Extended cases[] = {0.0L,         -0.0L,          0.5L,        -0.5L,
                            2.75L,        -2.75L,         0x1p62L + 0.5L, -0x1p62L - 0.5L,
                            0x1p63L,      -0x1p63L,       0x1p63L - 1, 0x1.8p100L,
                            1e4000L,      0x1p-16000L,
                            // where rounding to nearest and truncation part: ties, just below
                            // a whole number, and the edge of the rounding trick at 2^62
                            2.5L,         3.5L,           -3.5L,       0x1.fffffffffffffffep-1L,
                            -0x1p-16000L, 0x1p62L - 0.5L, -0x1p62L + 0.25L, 0x1p62L};
  for (Extended x : cases) {
    SCOPED_TRACE(static_cast<double>(x));
    const Extended expected = std::trunc(static_cast<long double>(x));
    const Extended actual = fpu::truncate(x);
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(fpu::signBit(actual), fpu::signBit(expected));
  }
}

TEST_F(FpuTest, SineCosineYieldZeroFromTwoToTheSixtyThreeOn) {
  const long double inf = INFINITY;
  for (Extended x : {0x1p63L, -0x1p63L, 0x1p100L, 1e300L, inf, -inf, std::nanl("")}) {
    SCOPED_TRACE(static_cast<double>(x));
    const fpu::SineCosine sc = fpu::sineCosine(x);
    EXPECT_EQ(sc.sine, 0.0L);
    EXPECT_EQ(sc.cosine, 0.0L);
  }
}

TEST_F(FpuTest, RoundToInt64TiesToEvenWithinTheRange) {
  struct Row {
    Extended input;
    std::int64_t expected;
  };
  const Row rows[] = {{0.5L, 0},          {1.5L, 2},   {2.5L, 2},   {-2.5L, -2},
                      {397.999L, 398},    {-0.4L, 0},  {0x1p63L - 1, INT64_MAX},
                      {-0x1p63L, INT64_MIN},
                      {-0x1p63L - 0.5L, INT64_MIN}};  // rounds to the even -2^63
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<double>(row.input));
    EXPECT_EQ(fpu::roundToInt64(row.input), row.expected);
  }
  // 2^63 - 0.5 is a tie whose even neighbour is 2^63, outside the range.
  for (Extended x : {0x1p63L, 0x1p63L - 0.5L, -0x1p63L - 1.5L, 1e30L}) {
    SCOPED_TRACE(static_cast<double>(x));
    EXPECT_THROW(fpu::roundToInt64(x), platform::EInvalidOp);
  }
}

#ifdef __x86_64__  // the x87 and SSE control words
std::uint32_t sseControlWord() {
  std::uint32_t word = 0;
  __asm__ volatile("stmxcsr %0" : "=m"(word));
  return word;
}

TEST_F(FpuTest, ScopedEnvironmentSetsExtendedNearestAndRestoresEverything) {
  std::fesetround(FE_UPWARD);  // both units
  std::feraiseexcept(FE_UNDERFLOW);
  std::feclearexcept(FE_INEXACT);
  // The SSE unit also flushing denormals to zero, as some libraries leave it.
  const std::uint32_t flushing = sseControlWord() | 0x8040u;
  __asm__ volatile("ldmxcsr %0" : : "m"(flushing));
  const std::uint16_t callerWord = fpu::controlWord();
  const std::uint32_t callerSseWord = sseControlWord();
  {
    const fpu::ScopedEnvironment environment;
    EXPECT_EQ(fpu::controlWord(), fpu::kExtendedControlWord);
    EXPECT_EQ(sseControlWord() & ~0x3Fu, fpu::kSseControlWord);  // flags aside
    volatile long double third = 1.0L;
    third = third / 3;  // raises inexact inside the scope
    EXPECT_TRUE(std::fetestexcept(FE_INEXACT));
  }
  EXPECT_EQ(fpu::controlWord(), callerWord);
  EXPECT_EQ(sseControlWord(), callerSseWord);
  EXPECT_EQ(std::fegetround(), FE_UPWARD);
  EXPECT_TRUE(std::fetestexcept(FE_UNDERFLOW));
  EXPECT_FALSE(std::fetestexcept(FE_INEXACT));
}
#elif defined(__aarch64__)
std::uint64_t fpcr() {
  std::uint64_t word = 0;
  __asm__ volatile("mrs %0, fpcr" : "=r"(word));
  return word;
}

TEST_F(FpuTest, ScopedEnvironmentSetsNearestWithoutFlushingAndRestoresEverything) {
  std::fesetround(FE_UPWARD);
  std::feraiseexcept(FE_UNDERFLOW);
  std::feclearexcept(FE_INEXACT);
  // Also flushing denormals to zero (FZ), as some libraries leave it.
  const std::uint64_t flushing = fpcr() | (std::uint64_t{1} << 24);
  __asm__ volatile("msr fpcr, %0" : : "r"(flushing));
  {
    const fpu::ScopedEnvironment environment;
    EXPECT_EQ(fpcr(), 0u);
    volatile double third = 1.0;
    third = third / 3;  // raises inexact inside the scope
    EXPECT_TRUE(std::fetestexcept(FE_INEXACT));
  }
  EXPECT_EQ(fpcr(), flushing);
  EXPECT_EQ(std::fegetround(), FE_UPWARD);
  EXPECT_TRUE(std::fetestexcept(FE_UNDERFLOW));
  EXPECT_FALSE(std::fetestexcept(FE_INEXACT));
}
#endif

}  // namespace
