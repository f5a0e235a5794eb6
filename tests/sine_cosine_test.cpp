// The correctly rounded sine and cosine against MPFR: the constants it is built
// from, arguments chosen to be hard, and a short sweep of every kind of
// argument (the long campaign is sine_cosine_campaign, run by hand).

#include <gtest/gtest.h>

#include <mpfr.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "exact/exact.hpp"
#include "fpu_fixture.hpp"
#include "sine_cosine_reference.hpp"
#include "platform/platform.hpp"

namespace {

namespace fpu = exact::fpu;
namespace ref = sine_cosine_reference;
using fpu::Extended;

// The table as the kernel includes it.
struct SineEntry {
  double head;
  double middle;
  double tail;
};
#include "exact/sine_table.inc"

using SineCosineTest = FloatingPointEnvironmentTest;

// A number of 400 bits, freed on leaving the scope.
class Big {
 public:
  Big() { mpfr_init2(value_, 400); }
  ~Big() { mpfr_clear(value_); }
  Big(const Big&) = delete;
  Big& operator=(const Big&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

// The significant bits of a double: from its leading bit to its last set bit.
int significantBits(double value) {
  if (value == 0) return 0;
  int exponent = 0;
  double mantissa = std::fabs(std::frexp(value, &exponent));
  int bits = 0;
  while (mantissa != 0) {
    mantissa = mantissa * 2 - std::trunc(mantissa * 2);
    ++bits;
  }
  return bits;
}

// |a - b| in units of 2^exponent, from 400-bit values.
double distance(mpfr_ptr a, mpfr_ptr b, int exponent) {
  Big difference;
  mpfr_sub(difference.get(), a, b, MPFR_RNDN);
  mpfr_mul_2si(difference.get(), difference.get(), -exponent, MPFR_RNDN);
  return std::fabs(mpfr_get_d(difference.get(), MPFR_RNDN));
}

TEST(SineTable, ReductionConstantsHoldWhatTheKernelReliesOn) {
  Big step;
  Big sum;
  Big part;
  mpfr_const_pi(step.get(), MPFR_RNDN);
  mpfr_div_2ui(step.get(), step.get(), 9, MPFR_RNDN);
  // Two 44-bit heads (multiples of 2^-51 and 2^-95), so that k * head is exact
  // for |k| < 2^20, and the three parts within 2^-148 of pi/512.
  EXPECT_EQ(std::fmod(kPiStep1, 0x1p-51), 0.0);
  EXPECT_LT(kPiStep1 * 0x1p51, 0x1p44);
  EXPECT_EQ(std::fmod(kPiStep2, 0x1p-95), 0.0);
  EXPECT_LT(kPiStep2 * 0x1p95, 0x1p44);
  mpfr_set_d(sum.get(), kPiStep1, MPFR_RNDN);
  mpfr_set_d(part.get(), kPiStep2, MPFR_RNDN);
  mpfr_add(sum.get(), sum.get(), part.get(), MPFR_RNDN);
  mpfr_set_d(part.get(), kPiStep3, MPFR_RNDN);
  mpfr_add(sum.get(), sum.get(), part.get(), MPFR_RNDN);
  EXPECT_LE(distance(sum.get(), step.get(), -148), 1.0);
  // 512/pi to the nearest double.
  mpfr_ui_div(part.get(), 1, step.get(), MPFR_RNDN);
  EXPECT_EQ(kStepsPerRadian, mpfr_get_d(part.get(), MPFR_RNDN));
}

TEST(SineTable, EveryEntryIsTheSineSplitAsTheKernelNeedsIt) {
  Big step;
  Big sine;
  Big entry;
  Big part;
  mpfr_const_pi(step.get(), MPFR_RNDN);
  mpfr_div_2ui(step.get(), step.get(), 9, MPFR_RNDN);
  for (int j = 0; j <= 256; ++j) {
    SCOPED_TRACE(j);
    const SineEntry& e = kSineTable[j];
    mpfr_mul_ui(sine.get(), step.get(), static_cast<unsigned long>(j), MPFR_RNDN);
    mpfr_sin(sine.get(), sine.get(), MPFR_RNDN);
    // head + middle is the sine rounded to the extended format, each half of at
    // most 32 bits; the tail is what remains, to the nearest double.
    EXPECT_LE(significantBits(e.head), 32);
    EXPECT_LE(significantBits(e.middle), 32);
    const Extended extended = Extended{e.head} + e.middle;
    EXPECT_EQ(extended, Extended{mpfr_get_ld(sine.get(), MPFR_RNDN)});
    mpfr_set_ld(entry.get(), static_cast<long double>(extended), MPFR_RNDN);
    mpfr_sub(part.get(), sine.get(), entry.get(), MPFR_RNDN);
    EXPECT_EQ(e.tail, mpfr_get_d(part.get(), MPFR_RNDN));
    // Together within 2^-117 relative (the bound the kernel's analysis uses).
    mpfr_set_d(part.get(), e.tail, MPFR_RNDN);
    mpfr_add(entry.get(), entry.get(), part.get(), MPFR_RNDN);
    if (j > 0) {
      EXPECT_LE(distance(entry.get(), sine.get(), -117), 1.0);
    }
  }
}

void expectMpfr(Extended x) {
  const fpu::SineCosine actual = fpu::sineCosine(x);
  const fpu::SineCosine expected = ref::expected(x);
  EXPECT_TRUE(ref::sameBits(actual.sine, expected.sine)) << std::hexfloat << actual.sine << " MPFR "
                                                          << expected.sine;
  EXPECT_TRUE(ref::sameBits(actual.cosine, expected.cosine)) << std::hexfloat << actual.cosine << " MPFR "
                                                              << expected.cosine;
}

TEST_F(SineCosineTest, HardArgumentsAgreeWithMpfr) {
  for (const ref::HardArgument& row : ref::kHardArguments) {
    SCOPED_TRACE(row.why);
    expectMpfr(row.x);
    expectMpfr(-row.x);
  }
}

// The examples of the header, pinned.
TEST_F(SineCosineTest, HeaderExamples) {
  const fpu::SineCosine half = fpu::sineCosine(0.5L);
  EXPECT_EQ(half.sine, 0x1.eaee8744b05efe88p-2L);
  EXPECT_EQ(half.cosine, 0x1.c1528065b7d4f9dcp-1L);
  const fpu::SineCosine tiny = fpu::sineCosine(0x1p-40L);
  EXPECT_EQ(tiny.sine, 0x1p-40L);
  EXPECT_EQ(tiny.cosine, 1.0L);
  EXPECT_TRUE(fpu::signBit(fpu::sineCosine(-0.0L).sine));
}

// A few thousand arguments of each kind; the same sequence on every run.
TEST_F(SineCosineTest, ShortSweepAgreesWithMpfr) {
  ref::Random random(20261215);
  for (const ref::Kind kind : ref::kKinds) {
    SCOPED_TRACE(ref::name(kind));
    int differences = 0;
    for (int n = 0; n < 3000; ++n) {
      const Extended x = ref::argument(kind, random);
      const fpu::SineCosine actual = fpu::sineCosine(x);
      const fpu::SineCosine expected = ref::expected(x);
      if (!ref::sameBits(actual.sine, expected.sine) || !ref::sameBits(actual.cosine, expected.cosine)) {
        if (++differences <= 5) ADD_FAILURE() << std::hexfloat << "x = " << x;
      }
    }
    EXPECT_EQ(differences, 0);
  }
}

// The fast path decides nearly every argument the curve forms; a bound grown
// too wide would send them all to MPFR, exact but many times slower.
TEST_F(SineCosineTest, FastPathDecidesNearlyEveryPhase) {
  ref::Random random(7);
  int passedOn = 0;
  for (int n = 0; n < 100000; ++n) {
    fpu::SineCosine result;
    if (!fpu::detail::sineCosineFast(ref::argument(ref::Kind::CurvePhase, random), result)) ++passedOn;
  }
  EXPECT_LE(passedOn, 20);  // about 3 expected
}

// MPFR leaves the floating-point units as it found them: control words and
// rounding, so the computation after a slow call goes on unchanged, and no
// flag but inexact, as any arithmetic may raise.
TEST_F(SineCosineTest, SlowPathKeepsTheEnvironment) {
  const fpu::ScopedEnvironment environment;
  std::feclearexcept(FE_ALL_EXCEPT);
#ifdef __x86_64__  // the x87 and SSE control words, on x86 only
  std::uint32_t sseBefore = 0;
  __asm__ volatile("stmxcsr %0" : "=m"(sseBefore));
#endif
  for (Extended x : {0x8.cfa9dccae6cf42cp+6L, 1e6L, 0x1.fffffffffffffffep62L}) {  // all taken by MPFR
    SCOPED_TRACE(static_cast<double>(x));
    fpu::SineCosine fast;
    EXPECT_FALSE(fpu::detail::sineCosineFast(x, fast));
    expectMpfr(x);
  }
#ifdef __x86_64__
  std::uint32_t sseAfter = 0;
  __asm__ volatile("stmxcsr %0" : "=m"(sseAfter));
  EXPECT_EQ(fpu::controlWord(), fpu::kExtendedControlWord);
  EXPECT_EQ(sseAfter & ~0x3Fu, sseBefore & ~0x3Fu);
#endif
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT), 0);
}

// The curve's threads reach MPFR together: each gets what one thread alone
// gets, whether or not MPFR keeps its caches per thread.
TEST(SineCosineThreads, SlowPathFromManyThreadsAtOnce) {
  std::vector<Extended> arguments;
  for (int i = 0; i < 200; ++i) arguments.push_back(1e6L + 7.25L * i);
  std::vector<fpu::SineCosine> alone;
  for (const Extended x : arguments) alone.push_back(fpu::detail::sineCosineExact(x));
  std::vector<int> differing(8, 0);
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < 8; ++t) {
      threads.emplace_back([&, t] {
        const fpu::ScopedEnvironment environment;
        for (int round = 0; round < 20; ++round) {
          for (std::size_t i = 0; i < arguments.size(); ++i) {
            const fpu::SineCosine together = fpu::detail::sineCosineExact(arguments[i]);
            if (together.sine != alone[i].sine || together.cosine != alone[i].cosine) ++differing[t];
          }
        }
      });
    }
  }
  for (int t = 0; t < 8; ++t) EXPECT_EQ(differing[t], 0) << "thread " << t;
}

}  // namespace
