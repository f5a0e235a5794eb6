#include "field/field.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <thread>
#include <vector>

#include "demonstration_settings.hpp"
#include "exact/exact.hpp"
#include "field/internal/raster.hpp"
#include "field/white_light.hpp"
#include "fpu_fixture.hpp"
#include "platform/platform.hpp"
#include "wave_input_trace.hpp"

namespace {

using field::amplitudeAt;
using interference::TWaveInput;

using FieldTest = FloatingPointEnvironmentTest;

// At z = D the field is the curve: same sources, order and roundings.
TEST_F(FieldTest, AmplitudeAtTheScreenIsTheCurve) {
  for (const TWaveInput& input : kDemonstrations) {
    SCOPED_TRACE(describe(input));
    const interference::TInterferenceCurve curve = interference::ComputeCurve(input);
    const interference::ScreenPositions positions = interference::screenPositions(input.ScreenStep);
    for (int k = 0; k < interference::PointCount; ++k) {
      ASSERT_EQ(amplitudeAt(input, positions.X[k], input.ScreenDistance), curve.Amplitude[k]) << "point " << k;
    }
  }
}

// Two sources at +-c: on the hyperbola r1 - r2 = (m + 1/2) * lambda the
// phasors are half a turn apart, up to the residue of 3.1415927 (about 4.6e-8);
// on r1 - r2 = m * lambda they add up to 2.
TEST_F(FieldTest, TwoSourcesCancelOnTheNodalHyperbolas) {
  const TWaveInput input{2, 1, 5, 3.3, 0.01};
  const double c = input.SourceSpacing / 2;
  // The point of the branch |r1 - r2| = 2a at distance z: x = a * sqrt(1 + z^2 / (c^2 - a^2)).
  const auto onBranch = [c](double difference, double z) {
    const double a = difference / 2;
    return std::copysign(std::abs(a) * std::sqrt(1 + z * z / (c * c - a * a)), -a);
  };
  for (const double z : {0.25, 1.0, 4.0, 30.0}) {
    for (int m = -3; m <= 2; ++m) {
      SCOPED_TRACE(testing::Message() << "z " << z << ", m " << m);
      const double x = onBranch((m + 0.5) * input.WaveLength, z);
      const double q = c;
      ASSERT_NEAR(std::hypot(x - q, z) - std::hypot(x + q, z), (m + 0.5) * input.WaveLength, 1e-12);
      EXPECT_LT(amplitudeAt(input, x, z), 1e-7);
      EXPECT_GT(amplitudeAt(input, x, z), 1e-8);
      if (m != -3) {
        EXPECT_NEAR(amplitudeAt(input, onBranch(m * input.WaveLength, z), z), 2, 1e-9);
      }
    }
  }
}

TEST_F(FieldTest, SymmetricAboutTheAxis) {
  for (const TWaveInput& input : kDemonstrations) {
    SCOPED_TRACE(describe(input));
    for (const double x : {0.01, 0.37, 1.65, 7.9, 64.0}) {
      for (const double z : {0.0, 0.5, input.ScreenDistance, 3 * input.ScreenDistance}) {
        EXPECT_NEAR(amplitudeAt(input, -x, z), amplitudeAt(input, x, z), 1e-12 * input.SourceCount)
            << x << ", " << z;
      }
    }
  }
}

TEST_F(FieldTest, InvalidGeometryFailsAsTheCurveDoes) {
  EXPECT_THROW(amplitudeAt({4, 0, 100, 1, 0.125}, 3, 100), platform::EZeroDivide);
  // The first source itself, at distance 0: 0 / 0.
  EXPECT_THROW(amplitudeAt({2, 0, 0, 1, 0.125}, 0.5, 0), platform::EInvalidOp);
  EXPECT_THROW(amplitudeAt({4, 0.25, 100, 1e308, 0.125}, 0, 100), platform::EOverflow);
  const field::View view{-80, 80, 0, 100, 16, 10};
  EXPECT_THROW(field::computeRaster({4, 0, 100, 1, 0.125}, view), platform::EZeroDivide);
  EXPECT_THROW(field::computeRaster({4, 0.25, 100, 1e308, 0.125}, view), platform::EOverflow);
  // A view so far out that the distances leave the double range.
  EXPECT_THROW(field::computeRaster(kGrating, {-1e300, 1e300, 0, 1e300, 4, 4}), platform::EOverflow);
  EXPECT_THROW(field::approximateCurve({4, 0, 100, 1, 0.125}), platform::EZeroDivide);
  EXPECT_THROW(field::approximateCurve({4, 0.25, 100, 1e308, 0.125}), platform::EOverflow);
  EXPECT_THROW(field::approximateCurve({4, 0.25, 100, 1, 1e306}), platform::EOverflow);
  // Only the axis sampled: no height to scale to.
  EXPECT_THROW(field::approximateCurve({2, 0.75, 1, 3.3, -0.01}), platform::EZeroDivide);
}

// The phasor chain ends where the sum does: its length is the curve's amplitude.
TEST_F(FieldTest, PhasorChainEndsInTheSum) {
  for (const TWaveInput& input : kDemonstrations) {
    SCOPED_TRACE(describe(input));
    const interference::TInterferenceCurve curve = interference::ComputeCurve(input);
    const double x = interference::screenPositions(input.ScreenStep).X[265];
    const field::PhasorChain chain = field::phasorChainAt(input, x, input.ScreenDistance, 1000);
    EXPECT_EQ(chain.count, 2 * interference::sourcesPerHalf(input.SourceCount));
    ASSERT_EQ(chain.x.size(), static_cast<std::size_t>(chain.count + 1));
    EXPECT_EQ(chain.x.front(), 0.0);
    EXPECT_EQ(static_cast<double>(std::sqrt(static_cast<long double>(chain.x.back()) * chain.x.back() +
                                            static_cast<long double>(chain.y.back()) * chain.y.back())),
              curve.Amplitude[265]);
    // Unit phasors, head to tail.
    for (std::size_t k = 1; k < chain.x.size(); ++k) {
      ASSERT_NEAR(std::hypot(chain.x[k] - chain.x[k - 1], chain.y[k] - chain.y[k - 1]), 1, 1e-12) << k;
    }
  }
}

// The turn from each phasor to the next, as the sign of their cross product:
// how many turn left and how many right.
std::pair<int, int> turns(const field::PhasorChain& chain) {
  int left = 0;
  int right = 0;
  for (std::size_t k = 2; k < chain.x.size(); ++k) {
    const double cross = (chain.x[k - 1] - chain.x[k - 2]) * (chain.y[k] - chain.y[k - 1]) -
                         (chain.y[k - 1] - chain.y[k - 2]) * (chain.x[k] - chain.x[k - 1]);
    (cross > 0 ? left : right) += 1;
  }
  return {left, right};
}

// In a minimum of a slit the chain from edge to edge bends one way only and
// closes as a circle; in the order of the sum it turns back. The resultant is
// the same sum in either order.
TEST_F(FieldTest, PhasorChainFromEdgeToEdgeClosesAsACircle) {
  struct Row {
    const char* name;
    TWaveInput input;
    double x;
    double turns;  // times the chain goes round
    double gap;    // at most this far from closing, in pixels of a chain 400 pixels across
  };
  // Far off, the slit's first minimum lies where the row's width holds one wavelength.
  const TWaveInput farSlit{20, 0.7, 1e6, 0.1, 1};
  const Row rows[] = {
      {"far field, first minimum", farSlit, 1e6 * std::tan(std::asin(0.7 / 2)), 1, 0.01},
      {"the slit example at point 196, its second minimum", kSlit,
       interference::screenPositions(kSlit.ScreenStep).X[196], 2, 10},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const double z = row.input.ScreenDistance;
    const field::PhasorChain circle = field::phasorChainAt(row.input, row.x, z, 1000);
    const field::PhasorChain summed = field::phasorChainAt(row.input, row.x, z, 1000, nullptr, field::ChainOrder::AsSummed);
    ASSERT_EQ(circle.x.size(), 21u);
    EXPECT_EQ(circle.x.back(), summed.x.back());
    EXPECT_EQ(circle.y.back(), summed.y.back());

    const auto [left, right] = turns(circle);
    EXPECT_TRUE(left == 0 || right == 0) << left << " left, " << right << " right";
    const auto [summedLeft, summedRight] = turns(summed);
    EXPECT_TRUE(summedLeft > 0 && summedRight > 0);

    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (std::size_t k = 0; k < circle.x.size(); ++k) {
      minX = std::min(minX, circle.x[k]);
      maxX = std::max(maxX, circle.x[k]);
      minY = std::min(minY, circle.y[k]);
      maxY = std::max(maxY, circle.y[k]);
      if (k > 0) {
        ASSERT_NEAR(std::hypot(circle.x[k] - circle.x[k - 1], circle.y[k] - circle.y[k - 1]), 1, 1e-12) << k;
      }
    }
    const double span = std::max(maxX - minX, maxY - minY);
    EXPECT_NEAR(span, 20 / (row.turns * std::numbers::pi), 0.2);  // 20 unit phasors round a circle
    EXPECT_LT(std::hypot(circle.x.back(), circle.y.back()) / span * 400, row.gap);
  }
}

TEST_F(FieldTest, LongPhasorChainKeepsEveryStepthSum) {
  const TWaveInput input{10001, 0.25, 100, 0.01, 0.125};
  const field::PhasorChain whole = field::phasorChainAt(input, 3, 100, 1'000'000);
  const field::PhasorChain thinned = field::phasorChainAt(input, 3, 100, 300);
  EXPECT_EQ(whole.count, 10002);
  EXPECT_EQ(thinned.count, 10002);
  EXPECT_EQ(thinned.step, 34);
  ASSERT_EQ(thinned.x.size(), 10002u / 34 + 2);  // 294 kept sums, the start and the end
  for (std::size_t k = 0; k + 1 < thinned.x.size(); ++k) {
    ASSERT_EQ(thinned.x[k], whole.x[k * 34]) << k;
    ASSERT_EQ(thinned.y[k], whole.y[k * 34]) << k;
  }
  EXPECT_EQ(thinned.x.back(), whole.x.back());
  EXPECT_EQ(thinned.y.back(), whole.y.back());
  // Kept sums thinned the same way in the order of the sum; the same end.
  const field::PhasorChain summed = field::phasorChainAt(input, 3, 100, 300, nullptr, field::ChainOrder::AsSummed);
  ASSERT_EQ(summed.x.size(), thinned.x.size());
  EXPECT_EQ(summed.x.back(), whole.x.back());
  EXPECT_EQ(summed.y.back(), whole.y.back());
}

std::vector<field::InstructionSet> supportedSets() {
  std::vector<field::InstructionSet> sets = {field::InstructionSet::Plain};
  if (field::bestInstructionSet() != field::InstructionSet::Plain) sets.push_back(field::InstructionSet::Avx2);
  if (field::bestInstructionSet() == field::InstructionSet::Avx512) sets.push_back(field::InstructionSet::Avx512);
  return sets;
}

using field::detail::Kernels;

// Every instruction set, thread count and kernel (SLEEF's sine and cosine or
// our own) gives the exact sums at sample pixels up to double rounding (here
// below 1e-12 per source). A distance whose r / lambda rounds across a whole
// number would turn one phasor by 2 * (pi - 3.1415927), about 9e-8; that needs
// r / lambda within an ulp of a whole number and happens at none of these pixels.
TEST_F(FieldTest, RasterAgreesWithAmplitudeAt) {
  const field::View view{-80, 80, 0, 100, 37, 23};
  for (const TWaveInput& input : kDemonstrations) {
    for (const field::InstructionSet set : supportedSets()) {
      for (const auto& [threads, kernels] : {std::pair{1u, Kernels::Build}, std::pair{2u, Kernels::Build},
                                             std::pair{1u, Kernels::Portable}}) {
        SCOPED_TRACE(describe(input) + ", " + field::nameOf(set) + ", threads " + std::to_string(threads) +
                     (kernels == Kernels::Portable ? ", portable" : ""));
        const field::Raster raster =
            field::detail::computeRasterWith(input, view, set, threads, nullptr, {}, 1, kernels);
        ASSERT_EQ(raster.step, 1);
        for (int j = 0; j < view.height; j += 2) {
          for (int i = 0; i < view.width; i += 3) {
            const std::size_t index = raster.indexOf(i, j);
            const double expected = amplitudeAt(input, view.pixelX(i), view.pixelZ(j));
            ASSERT_NEAR(std::hypot(raster.re[index], raster.im[index]), expected, 1e-10 * input.SourceCount)
                << "pixel " << i << ", " << j;
          }
        }
      }
    }
  }
}

// Our own sine and cosine give the same sums in every width, and sums within
// 2e-15 * N of SLEEF's: each phasor differs by a few ulp of 1 at most (SLEEF's
// results are within 3.5 ulp, ours within 1), and so do the roundings of the
// sums they pass through. Measured: 2.3e-17 * N for N = 1000, 2.2e-16 * N for N = 2.
TEST_F(FieldTest, PortableKernelsAgreeAmongThemselvesAndWithTheBuilds) {
  const field::View view{-80, 80, 0, 100, 64, 40};
  const TWaveInput wide{1000, 0.55, 10000, 0.5, 1};
  for (const TWaveInput& input : {kGrating, kTwoSources, kSlit, wide}) {
    SCOPED_TRACE(describe(input));
    const field::Raster own = field::detail::computeRasterWith(input, view, field::InstructionSet::Plain, 1, nullptr,
                                                               {}, 1, Kernels::Portable);
    const field::Raster library = field::detail::computeRasterWith(input, view, field::bestInstructionSet(), 1,
                                                                   nullptr, {}, 1, Kernels::Build);
    const double tolerance = 2e-15 * input.SourceCount;
    double largest = 0;
    for (const field::InstructionSet set : supportedSets()) {
      SCOPED_TRACE(field::nameOf(set));
      const field::Raster other =
          field::detail::computeRasterWith(input, view, set, 1, nullptr, {}, 1, Kernels::Portable);
      ASSERT_EQ(other.re, own.re);
      ASSERT_EQ(other.im, own.im);
    }
    for (std::size_t k = 0; k < own.re.size(); ++k) {
      largest = std::max({largest, std::abs(own.re[k] - library.re[k]), std::abs(own.im[k] - library.im[k])});
    }
    EXPECT_LE(largest, tolerance);
  }
}

// Each level adds the pixels of a finer grid and keeps those it had.
TEST_F(FieldTest, RasterRefinesCoarseToFine) {
  const field::View view{-80, 80, 0, 100, 50, 31};
  std::vector<field::Raster> levels;
  const field::Raster final =
      field::computeRaster(kGrating, view, nullptr, [&](const field::Raster& raster) { levels.push_back(raster); });
  ASSERT_EQ(levels.size(), 4u);
  for (std::size_t l = 0; l < levels.size(); ++l) {
    SCOPED_TRACE(l);
    EXPECT_EQ(levels[l].step, field::kRefinementSteps[l]);
    for (int j = 0; j < view.height; ++j) {
      for (int i = 0; i < view.width; ++i) {
        const std::size_t coarse = levels[l].indexOf(i, j);
        ASSERT_EQ(levels[l].re[coarse], final.re[coarse]) << i << ", " << j;
        ASSERT_EQ(levels[l].im[coarse], final.im[coarse]) << i << ", " << j;
      }
    }
  }
}

// Levels beyond the finest asked for are left out; those computed are the full raster's.
TEST_F(FieldTest, RasterStopsAtTheFinestStepAskedFor) {
  const field::View view{-80, 80, 0, 100, 50, 31};
  const field::Raster full = field::computeRaster(kGrating, view);
  exact::ComputeControl control;
  int levels = 0;
  const field::Raster coarse =
      field::computeRaster(kGrating, view, &control, [&](const field::Raster&) { ++levels; }, 4);
  EXPECT_EQ(levels, 2);
  EXPECT_EQ(coarse.step, 4);
  EXPECT_EQ(control.progress(), 1);
  for (int j = 0; j < view.height; j += 4) {
    for (int i = 0; i < view.width; i += 4) {
      ASSERT_EQ(coarse.re[coarse.indexOf(i, j)], full.re[full.indexOf(i, j)]) << i << ", " << j;
      ASSERT_EQ(coarse.im[coarse.indexOf(i, j)], full.im[full.indexOf(i, j)]) << i << ", " << j;
    }
  }
}

// The preview a slider shows: every point the curve's to double rounding of
// the sums, the width the curve's own, the scale derived the same way.
TEST_F(FieldTest, ApproximateCurveIsTheCurveToRounding) {
  std::vector<TWaveInput> inputs(kDemonstrations.begin(), kDemonstrations.end());
  inputs.push_back({100, 0.25, 100, 1, 0.125});
  for (const TWaveInput& input : inputs) {
    SCOPED_TRACE(describe(input));
    const interference::TInterferenceCurve exact = interference::ComputeCurve(input);
    const interference::TInterferenceCurve preview = field::approximateCurve(input);
    for (int k = 0; k < interference::PointCount; ++k) {
      ASSERT_NEAR(preview.Amplitude[k], exact.Amplitude[k], 1e-10 * input.SourceCount) << "point " << k;
    }
    EXPECT_NEAR(preview.GraphHeight, exact.GraphHeight, 1e-10 * input.SourceCount);
    EXPECT_EQ(preview.GraphWidth, exact.GraphWidth);
    EXPECT_NEAR(preview.Scale, exact.Scale, 1e-9 * exact.Scale);
  }
}

// A grating of two billion sources would take hours: a cancel ends it at once,
// whether it came before the start or while a level runs.
TEST_F(FieldTest, RasterAnswersACancel) {
  const TWaveInput grating{2'000'000'000, 0.25, 100, 0.001, 0.125};
  const field::View view{-80, 80, 0, 100, 640, 400};
  exact::ComputeControl before;
  before.cancel();
  EXPECT_THROW(field::computeRaster(grating, view, &before), exact::ECancelled);

  exact::ComputeControl during;
  std::thread canceller([&during] {
    while (during.progress() == 0) std::this_thread::yield();
    during.cancel();
  });
  EXPECT_THROW(field::computeRaster(grating, view, &during), exact::ECancelled);
  canceller.join();
  EXPECT_GT(during.progress(), 0);

  exact::ComputeControl preview;
  std::thread previewCanceller([&preview] {
    while (preview.progress() == 0) std::this_thread::yield();
    preview.cancel();
  });
  EXPECT_THROW(field::approximateCurve(grating, &preview), exact::ECancelled);
  previewCanceller.join();
}

// The phasor chain of the same grating would run for minutes, and a closing
// window waits for it: a cancel ends it too.
TEST_F(FieldTest, PhasorChainAnswersACancel) {
  const TWaveInput grating{2'000'000'000, 0.25, 100, 0.001, 0.125};
  exact::ComputeControl control;
  std::thread canceller([&control] {
    while (control.progress() == 0) std::this_thread::yield();
    control.cancel();
  });
  EXPECT_THROW(field::phasorChainAt(grating, 3, 100, 1000, &control), exact::ECancelled);
  canceller.join();
}

// White light on a grating of 4 sources 5 µm apart and a screen 1 cm away (in
// the far field), lengths in µm: every line is the
// curve of its wavelength (to the raster's rounding) against one common top,
// and the first order moves outwards from 400 to 700 nm.
TEST_F(FieldTest, WhiteLightAddsTheCurvesOfItsWavelengths) {
  const TWaveInput grating{4, 0.5, 10000, 5, 4};
  const field::WhiteLight light = field::whiteLight(grating, 1000);
  ASSERT_EQ(light.intensity.size(), std::size_t{field::kWhiteLightLines});
  EXPECT_EQ(field::whiteLightNanometres(0), 400);
  EXPECT_EQ(field::whiteLightNanometres(field::kWhiteLightLines - 1), 700);
  std::vector<interference::TInterferenceCurve> curves;
  double top = 0;
  for (int k = 0; k < field::kWhiteLightLines; ++k) {
    TWaveInput line = grating;
    line.WaveLength = field::whiteLightNanometres(k) / 1000;
    curves.push_back(interference::ComputeCurve(line));
    top = std::max(top, curves.back().GraphHeight * curves.back().GraphHeight);
  }
  int lastFirstOrder = 0;
  for (int k = 0; k < field::kWhiteLightLines; ++k) {
    SCOPED_TRACE(field::whiteLightNanometres(k));
    const auto& amplitude = curves[static_cast<std::size_t>(k)].Amplitude;
    const auto& intensity = light.intensity[static_cast<std::size_t>(k)];
    for (int i = 0; i < interference::PointCount; ++i) {
      ASSERT_NEAR(intensity[i], amplitude[i] * amplitude[i] / top, 1e-6) << "point " << i;
    }
    // The first order: the highest point near d sin(alpha) = lambda, within a
    // quarter of the way to the neighbouring orders.
    const double lambda = field::whiteLightNanometres(k) / 1000;
    const double predicted = 10000 * std::tan(std::asin(lambda / 5)) / 4;
    const auto from = intensity.begin() + static_cast<int>(predicted * 0.75);
    const auto upTo = intensity.begin() + static_cast<int>(predicted * 1.25);
    const int firstOrder = static_cast<int>(std::max_element(from, upTo) - intensity.begin());
    EXPECT_NEAR(firstOrder, predicted, 2);
    EXPECT_GE(firstOrder, lastFirstOrder);
    lastFirstOrder = firstOrder;
  }
  EXPECT_GT(lastFirstOrder, 340);
  EXPECT_DOUBLE_EQ(*std::max_element(light.total.begin() + 1, light.total.end()), 1);

  EXPECT_THROW(field::whiteLight(grating, 0), std::invalid_argument);
  exact::ComputeControl cancelled;
  cancelled.cancel();
  EXPECT_THROW(field::whiteLight(grating, 1000, &cancelled), exact::ECancelled);
}

// The arrangement's chain ends in the exact curve's sum at every point, by
// source and by slit; by slit it has one link per slit. A double slit of
// width b at an envelope zero (b sin(alpha) = lambda): each slit's link closes.
TEST_F(FieldTest, ArrangementChainEndsInTheCurvesSum) {
  interference::Arrangement a;
  a.SlitCount = 3;
  a.WaveLength = 0.5;
  a.ScreenDistance = 100;
  a.SlitSpacing = 2;
  a.SlitWidth = 0.5;
  a.SourcesPerSlit = 7;
  a.PhaseStep = 30;
  a.PointCount = 41;
  a.ScreenCentre = 3;
  a.ScreenStep = 1.5;
  const interference::ArrangementCurve curve = interference::computeArrangement(a);
  const auto length = [](const field::PhasorChain& chain) {
    const exact::fpu::Extended x = chain.x.back();
    const exact::fpu::Extended y = chain.y.back();
    return exact::fpu::store(exact::fpu::squareRoot(x * x + y * y));
  };
  for (int i = 0; i < a.PointCount; i += 4) {
    SCOPED_TRACE(i);
    const field::PhasorChain sources = field::arrangementPhasorChainAt(a, curve.X[i], a.ScreenDistance, 1000);
    const field::PhasorChain slits = field::arrangementPhasorChainAt(a, curve.X[i], a.ScreenDistance, 1000, nullptr, true);
    EXPECT_EQ(length(sources), curve.Amplitude[i]);
    EXPECT_EQ(sources.count, 21);
    EXPECT_EQ(sources.x.size(), 22u);
    EXPECT_EQ(slits.count, 3);
    EXPECT_EQ(slits.x.size(), 4u);
    EXPECT_EQ(slits.x.back(), sources.x.back());
    EXPECT_EQ(slits.x[1], sources.x[7]);
  }

  interference::Arrangement pair = a;
  pair.SlitCount = 2;
  pair.PhaseStep = 0;
  pair.ScreenDistance = 1e5;  // the far field
  pair.SlitWidth = 1;
  pair.SourcesPerSlit = 40;
  const double zero = pair.ScreenDistance * std::tan(std::asin(pair.WaveLength / pair.SlitWidth));
  const field::PhasorChain slits = field::arrangementPhasorChainAt(pair, zero, pair.ScreenDistance, 1000, nullptr, true);
  ASSERT_EQ(slits.x.size(), 3u);
  EXPECT_LT(std::hypot(slits.x[1], slits.y[1]), 0.1);
  EXPECT_THROW(field::arrangementPhasorChainAt(interference::Arrangement{.SlitCount = 0}, 0, 1, 10),
               interference::EInvalidArrangement);
}

}  // namespace
