// The vector phases against the x87 code: a short sweep of every kind of
// phase_lanes_reference.hpp and every block of the demonstration settings,
// through the lanes of each instruction set with the x87 code for the lanes
// they leave open, bit for bit; and the errors, which must be the x87 code's
// for the first source that fails.

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "fpu_fixture.hpp"
#include "interference/arrangement.hpp"
#include "interference/internal/phase_lanes.hpp"
#include "phase_lanes_reference.hpp"
#include "platform/platform.hpp"

namespace {

namespace ref = phase_lanes_reference;
using interference::detail::phaseArgumentsWith;
using exact::InstructionSet;
using exact::fpu::Extended;

using PhaseLanesTest = FloatingPointEnvironmentTest;

std::vector<InstructionSet> supportedSets() {
  std::vector<InstructionSet> sets;
  for (const auto set : {InstructionSet::Plain, InstructionSet::Avx2, InstructionSet::Avx512}) {
    if (exact::supports(set)) sets.push_back(set);
  }
  return sets;
}

// The arguments of the first `count` sources of the block, or the x87 code's error.
void expectAsX87(InstructionSet set, const ref::Block& block, std::size_t count) {
  Extended argument[ref::kBlock];
  bool raises = false;
  for (std::size_t c = 0; c < count && !raises; ++c) {
    Extended expected = 0;
    raises = !ref::reference(block, c, expected);
  }
  if (raises) {
    EXPECT_ANY_THROW(phaseArgumentsWith(set, block.X, block.Z, block.lambda, block.Q, argument, count));
    return;
  }
  phaseArgumentsWith(set, block.X, block.Z, block.lambda, block.Q, argument, count);
  for (std::size_t c = 0; c < count; ++c) {
    Extended expected = 0;
    ref::reference(block, c, expected);
    ASSERT_TRUE(ref::sameBits(argument[c], expected))
        << exact::nameOf(set) << " X=" << std::hexfloat << block.X << " Q=" << block.Q[c] << " Z=" << block.Z
        << " lambda=" << block.lambda << ": " << argument[c] << " instead of " << expected;
  }
}

TEST_F(PhaseLanesTest, EveryKindAsTheX87Code) {
  const exact::fpu::ScopedEnvironment environment;
  for (const InstructionSet set : supportedSets()) {
    for (const ref::Kind kind : ref::kKinds) {
      SCOPED_TRACE(ref::name(kind));
      ref::Random random(20261230);
      // Whole blocks, and counts that end in a padded vector or in the x87 code.
      constexpr std::size_t kCounts[] = {ref::kBlock, 1, 5, 12, 13, 15, 17, 29, 47, ref::kBlock};
      for (int b = 0; b < 150; ++b) {
        expectAsX87(set, ref::block(kind, random), kCounts[b % std::size(kCounts)]);
      }
    }
  }
}

TEST_F(PhaseLanesTest, DemonstrationSettingsAsTheX87Code) {
  const exact::fpu::ScopedEnvironment environment;
  const std::vector<ref::Block> blocks = ref::demonstrationBlocks();
  for (const InstructionSet set : supportedSets()) {
    for (const ref::Block& block : blocks) expectAsX87(set, block, block.count);
  }
}

// The first source that fails decides the error, whichever lanes the others took.
TEST_F(PhaseLanesTest, ErrorsOfTheFirstFailingSource) {
  const exact::fpu::ScopedEnvironment environment;
  const double Q[8] = {0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5};
  const double onPoint[4] = {0, 1, 2, 3};
  Extended argument[8];
  for (const InstructionSet set : supportedSets()) {
    SCOPED_TRACE(exact::nameOf(set));
    EXPECT_THROW(phaseArgumentsWith(set, 0, 100, 0, Q, argument, 8), platform::EZeroDivide);
    // 0/0 where the first source lies on the point itself.
    EXPECT_THROW(phaseArgumentsWith(set, 0, 0, 0, onPoint, argument, 4), platform::EInvalidOp);
    // A NaN wavelength yields NaN phases, as the x87 code does, without an error.
    phaseArgumentsWith(set, 0, 100, std::nan(""), Q, argument, 8);
    EXPECT_TRUE(exact::fpu::isNaN(argument[7]));
  }
}

// The arrangement takes the lanes' phases and forms psi itself: three slits of
// 40 sources each, so blocks of 64 run across slits and end in short tails,
// give the curve of the x87 phases with every set, bit for bit.
TEST_F(PhaseLanesTest, TheArrangementAsWithTheX87Phases) {
  interference::Arrangement a;
  a.SlitCount = 3;
  a.WaveLength = 0.5;
  a.ScreenDistance = 50;
  a.SlitSpacing = 5;
  a.SlitWidth = 2;
  a.SourcesPerSlit = 40;
  a.PhaseStep = 30;
  a.PointCount = 641;
  a.ScreenStep = 0.05;
  interference::detail::useInstructionSet(InstructionSet::Plain);
  const interference::ArrangementCurve plain = interference::computeArrangement(a);
  for (const InstructionSet set : supportedSets()) {
    SCOPED_TRACE(exact::nameOf(set));
    interference::detail::useInstructionSet(set);
    const interference::ArrangementCurve curve = interference::computeArrangement(a);
    interference::detail::useInstructionSet(exact::bestInstructionSet());
    ASSERT_EQ(curve.Amplitude.size(), plain.Amplitude.size());
    for (std::size_t k = 0; k < curve.Amplitude.size(); ++k) ASSERT_EQ(curve.Amplitude[k], plain.Amplitude[k]) << k;
  }
}

}  // namespace
