#include "interference/interference.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "demonstration_amplitudes.hpp"
#include "demonstration_settings.hpp"
#include "exact/exact.hpp"
#include "interference/internal/phase_lanes.hpp"
#include "fpu_fixture.hpp"
#include "gtest_extra.hpp"
#include "wave_input_trace.hpp"
#include "platform/platform.hpp"

namespace {

using interference::ComputeCurve;
using interference::PointCount;
using interference::TInterferenceCurve;
using interference::TWaveInput;

using ComputeCurveTest = FloatingPointEnvironmentTest;

std::vector<exact::InstructionSet> supportedInstructionSets() {
  std::vector<exact::InstructionSet> sets;
  for (const auto set : {exact::InstructionSet::Plain, exact::InstructionSet::Avx2,
                         exact::InstructionSet::Avx512}) {
    if (exact::supports(set)) sets.push_back(set);
  }
  return sets;
}

// The phases, sines and cosines of the computation use `set` within the scope.
class UsingInstructionSet {
 public:
  explicit UsingInstructionSet(exact::InstructionSet set) { interference::detail::useInstructionSet(set); }
  ~UsingInstructionSet() { interference::detail::useInstructionSet(exact::bestInstructionSet()); }
  UsingInstructionSet(const UsingInstructionSet&) = delete;
  UsingInstructionSet& operator=(const UsingInstructionSet&) = delete;
};

int indexOfMaximum(const TInterferenceCurve& curve) {
  return static_cast<int>(std::max_element(curve.Amplitude.begin() + 1, curve.Amplitude.end()) -
                          curve.Amplitude.begin());
}

// The three demonstration settings. The exact doubles pin the extended-precision
// evaluation; the heights are where plain double arithmetic would differ (it
// rounds the defaults' Scale * GraphHeight up to 398).
TEST_F(ComputeCurveTest, DemonstrationSettings) {
  struct Row {
    TWaveInput input;
    double graphHeight;
    double graphWidth;
    int maximumAt;
    double heightAtMaximum;
    double height0;
  };
  const Row rows[] = {
      {kGrating, 0x1.fe4b8e91ca632p+1, 80, 462, 397, 396},
      {kTwoSources, 0x1.ffffabeab95e2p+0, 640 * 0.01L, 265, 398, 398},
      {kSlit, 0x1.3f2fffc905426p+4, 64, 1, 398, 398},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(describe(row.input));
    const TInterferenceCurve curve = ComputeCurve(row.input);
    EXPECT_EQ(curve.GraphHeight, row.graphHeight);
    EXPECT_EQ(curve.GraphWidth, row.graphWidth);
    EXPECT_EQ(indexOfMaximum(curve), row.maximumAt);
    EXPECT_EQ(curve.Height[row.maximumAt], row.heightAtMaximum);
    EXPECT_EQ(curve.Height[0], row.height0);
    EXPECT_EQ(curve.Scale, static_cast<double>(398 / static_cast<long double>(curve.GraphHeight)));
    for (int k = 0; k < PointCount; ++k) {
      ASSERT_EQ(curve.Height[k], std::trunc(curve.Height[k])) << k;
      ASSERT_LE(curve.Height[k], k == 0 ? 399 : 398) << k;
    }
  }
}

// Every amplitude of the three settings, bit for bit: a rounding lost or added
// anywhere in the computation moves the last bits of some of them, often none
// of the few pinned above.
// The phases, sines and cosines go through the vector lanes of each
// instruction set the processor has, and through the x87 phase and the kernel
// for one argument; every one of them must give these amplitudes.
TEST_F(ComputeCurveTest, EveryAmplitudeOfTheDemonstrationSettingsAsPinned) {
  constexpr int kListed = 20;
  for (const exact::InstructionSet set : supportedInstructionSets()) {
    const UsingInstructionSet using_(set);
    for (const PinnedCurve& pinned : kDemonstrationAmplitudes) {
      SCOPED_TRACE(describe(pinned.input) + ", " + exact::nameOf(set));
      const TInterferenceCurve curve = ComputeCurve(pinned.input);
      std::ostringstream moved;
      moved << std::hexfloat;
      int count = 0;
      for (int k = 0; k < PointCount; ++k) {
        if (curve.Amplitude[k] == pinned.amplitude[k]) continue;
        if (++count <= kListed) {
          moved << "\n  k = " << k << ": " << curve.Amplitude[k] << " instead of " << pinned.amplitude[k];
        }
      }
      if (count > kListed) moved << "\n  and " << count - kListed << " more";
      EXPECT_EQ(count, 0) << "amplitudes unlike the table (after a deliberate change to the arithmetic, "
                             "rebuild it with the target regenerate_demonstration_amplitudes):"
                          << moved.str();
    }
  }
}

// Many sources and phases of every size, and curves whose points the vector
// lanes take only in part: each instruction set gives the curve of the x87
// code source by source, bit for bit.
TEST_F(ComputeCurveTest, EveryInstructionSetGivesTheSameLargeCurve) {
  const TWaveInput curves[] = {
      {2001, 0.3, 57, 0.7, 0.31},
      // Points on sources (D = 0, X = Q) and whole numbers of wavelengths.
      {8, 0.25, 0, 1, 0.5},
      // Points beyond 2^100 from the 33rd on: those go point by point.
      {6, 1, 3, 1, 0x1p95},
      // Positions that might leave the lanes' range: every point alone.
      {4, 0.5, 10, 0x1p98, 0.125},
  };
  for (const TWaveInput& input : curves) {
    SCOPED_TRACE(input.SourceCount);
    TInterferenceCurve plain{};
    {
      const UsingInstructionSet using_(exact::InstructionSet::Plain);
      plain = ComputeCurve(input);
    }
    for (const exact::InstructionSet set : supportedInstructionSets()) {
      SCOPED_TRACE(exact::nameOf(set));
      const UsingInstructionSet using_(set);
      const TInterferenceCurve curve = ComputeCurve(input);
      for (int k = 0; k < PointCount; ++k) ASSERT_EQ(curve.Amplitude[k], plain.Amplitude[k]) << k;
    }
  }
}

TEST_F(ComputeCurveTest, AxisPointIsLeftOutOfTheMaximum) {
  const TInterferenceCurve defaults = ComputeCurve(kGrating);
  EXPECT_LT(defaults.Amplitude[0], defaults.GraphHeight);
  // Two sources in phase and equally far from the axis point add up exactly.
  const TInterferenceCurve two = ComputeCurve(kTwoSources);
  EXPECT_EQ(two.Amplitude[0], 2.0);
  EXPECT_GT(two.Amplitude[0], two.GraphHeight);
  const TInterferenceCurve slit = ComputeCurve(kSlit);
  EXPECT_GT(slit.Amplitude[0], slit.GraphHeight);
}

// Each half of the row holds ceil(N/2) sources, but at least one.
TEST_F(ComputeCurveTest, SourceCountActsAsTheNextEvenNumberAndAtLeastTwo) {
  struct CountRow {
    std::int32_t count;
    std::int64_t perHalf;
  };
  for (const CountRow row : {CountRow{4, 2}, CountRow{3, 2}, CountRow{2, 1}, CountRow{1, 1}, CountRow{0, 1},
                             CountRow{-5, 1}, CountRow{-2147483647 - 1, 1}, CountRow{2147483647, 1073741824}}) {
    SCOPED_TRACE(row.count);
    EXPECT_EQ(interference::sourcesPerHalf(row.count), row.perHalf);
  }
  // The whole row, as the envelope counts it, beyond the 32-bit range.
  EXPECT_EQ(2 * interference::sourcesPerHalf(2147483647), 2147483648LL);
  EXPECT_EQ(2 * interference::sourcesPerHalf(-5), 2);

  struct Row {
    int count;
    int equivalent;
  };
  for (const Row row : {Row{3, 4}, Row{1, 2}, Row{0, 2}, Row{-5, 2}, Row{-2147483647 - 1, 2}}) {
    SCOPED_TRACE(row.count);
    TWaveInput input = kGrating;
    input.SourceCount = row.count;
    const TInterferenceCurve curve = ComputeCurve(input);
    input.SourceCount = row.equivalent;
    const TInterferenceCurve reference = ComputeCurve(input);
    EXPECT_EQ(curve.Amplitude, reference.Amplitude);
    EXPECT_EQ(curve.Height, reference.Height);
  }
}

TEST_F(ComputeCurveTest, ZeroStepSamplesTheAxis640Times) {
  TWaveInput input = kGrating;
  input.ScreenStep = 0;
  const TInterferenceCurve curve = ComputeCurve(input);
  EXPECT_EQ(curve.GraphWidth, 0.0);
  for (double amplitude : curve.Amplitude) EXPECT_EQ(amplitude, curve.Amplitude[0]);
}

// Phasors half a turn apart keep a residue, since the angle uses 3.1415927:
// the plot then stretches that residue to full height.
TEST_F(ComputeCurveTest, HalfTurnResidueIsStretchedToTheTop) {
  const TInterferenceCurve curve = ComputeCurve({2, 1, 0, 0.5, 1});
  EXPECT_NEAR(curve.GraphHeight, 4.6e-8, 0.1e-8);
  EXPECT_NEAR(curve.Scale, 8.6e9, 0.1e9);
  for (int k = 1; k < PointCount; ++k) EXPECT_GE(curve.Height[k], 397) << k;
  EXPECT_EQ(curve.Amplitude[0], 2.0);
  EXPECT_EQ(curve.Height[0], std::trunc(static_cast<long double>(curve.Scale) * 2));
  EXPECT_GT(curve.Height[0], 1e10);
}

// Two phasors that nearly cancel lift the last bit of a sine or cosine into
// the amplitude's leading digits: these two amplitudes come out right only with
// correctly rounded phasors (a library sine within one unit in the last place
// moved them by about 7e-13 relative).
TEST_F(ComputeCurveTest, NearlyCancellingPhasorsGiveTheExactAmplitude) {
  const TInterferenceCurve curve = ComputeCurve({2, 1, 0, 0.5, 0.3});
  EXPECT_EQ(curve.Amplitude[263], 0x1.8ea91fbbb6969p-25);
  EXPECT_EQ(curve.Amplitude[581], 0x1.8ea91fc0f80a6p-25);
}

struct FailureRow {
  TWaveInput input;
  std::string message;
  const char* why;
};

TEST_F(ComputeCurveTest, FailuresRaiseTheConditionOfTheFailingOperation) {
  const FailureRow rows[] = {
      {{4, 0, 100, 1, 0.125}, "Gleitkommadivision durch Null", "r / 0 at the first source"},
      {{4, 0, 0, 0, 0.125}, "Ungültige Gleitkommaoperation", "0 / 0 at the first source"},
      {{4, 0.25, 100, 1, -0.125}, "Gleitkommadivision durch Null", "negative step: 398 / 0"},
      {{4, 0.25, 100, 1e308, 0.125}, "Gleitkommaüberlauf", "source position Q beyond the range"},
      {{4, 0.25, 100, 1, 1e306}, "Gleitkommaüberlauf", "running sum X beyond the range"},
      {{4, 0.25, 100, 1, 1e307}, "Gleitkommaüberlauf", "GraphWidth 640 * step"},
      {{2, 0.25, 1.79e308, 1e308, 0.125}, "Gleitkommaüberlauf", "distance r beyond the range"},
  };
  for (const FailureRow& row : rows) {
    SCOPED_TRACE(row.why);
    EXPECT_THROW_MSG(ComputeCurve(row.input), platform::Exception, row.message);
    // The next call computes normally.
    EXPECT_EQ(ComputeCurve(kGrating).Height[462], 397);
  }
}

// The result does not depend on how the caller left the floating-point unit,
// and the call leaves it exactly so, whether it returns or throws.
TEST_F(ComputeCurveTest, CallerEnvironmentNeitherMattersNorChanges) {
  const TInterferenceCurve reference = ComputeCurve(kGrating);
#ifdef __x86_64__  // the x87's precision, on x86 only
  const std::uint16_t doublePrecision = 0x027F;
  __asm__ volatile("fldcw %0" : : "m"(doublePrecision));
#endif
  std::fesetround(FE_TOWARDZERO);
  std::feclearexcept(FE_ALL_EXCEPT);
#ifdef __x86_64__
  const std::uint16_t callerWord = exact::fpu::controlWord();
#endif

  EXPECT_EQ(ComputeCurve(kGrating).Amplitude, reference.Amplitude);
  EXPECT_THROW(ComputeCurve({4, 0, 100, 1, 0.125}), platform::EZeroDivide);
  EXPECT_THROW(ComputeCurve({4, 0.25, 100, 1e308, 0.125}), platform::EOverflow);

#ifdef __x86_64__
  EXPECT_EQ(exact::fpu::controlWord(), callerWord);
#endif
  EXPECT_EQ(std::fegetround(), FE_TOWARDZERO);
  EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

}  // namespace
