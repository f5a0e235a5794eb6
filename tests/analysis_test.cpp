#include "analysis/analysis.hpp"
#include "analysis/screen_step.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "demonstration_settings.hpp"
#include "fpu_fixture.hpp"
#include "wave_input_trace.hpp"

namespace {

using interference::PointCount;
using interference::TInterferenceCurve;
using interference::TWaveInput;

using AnalysisTest = FloatingPointEnvironmentTest;

// A curve of the given amplitudes, every other point 0.
TInterferenceCurve curveOf(const std::vector<double>& amplitudes, double graphHeight = 1) {
  TInterferenceCurve curve{};
  for (std::size_t k = 0; k < amplitudes.size(); ++k) curve.Amplitude[k] = amplitudes[k];
  curve.GraphHeight = graphHeight;
  return curve;
}

TEST_F(AnalysisTest, LocalMaximaOfTheDemonstrationsAndEdgeCases) {
  struct Row {
    const char* name;
    TInterferenceCurve curve;
    std::vector<int> maxima;
  };
  TInterferenceCurve lastTwoRising = curveOf({});
  lastTwoRising.Amplitude[637] = 1;
  lastTwoRising.Amplitude[638] = 2;
  TInterferenceCurve peakAt637 = curveOf({});
  peakAt637.Amplitude[637] = 2;
  peakAt637.Amplitude[638] = 1;
  TInterferenceCurve risingToTheEnd{};
  for (int k = 0; k < PointCount; ++k) risingToTheEnd.Amplitude[k] = k;
  const Row rows[] = {
      {"grating", interference::ComputeCurve(kGrating), {0, 73, 129, 207, 290, 358, 462, 587}},
      {"two sources", interference::ComputeCurve(kTwoSources), {0, 44, 91, 146, 265}},
      {"slit", interference::ComputeCurve(kSlit), {0, 116, 339}},
      {"screen step 0: all points equal", interference::ComputeCurve({4, 0.25, 100, 1, 0}), {}},
      {"point 0 counts only above its neighbour", curveOf({1, 1, 0}), {}},
      {"point 0 above its neighbour", curveOf({2, 1}), {0}},
      {"a flat top counts once, at its left end", curveOf({0, 1, 1, 1, 0, 2, 2}), {1, 5}},
      {"a flat stretch on the way up is none", curveOf({0, 1, 1, 2}), {3}},
      {"d = 0: flat but for the last bit", interference::ComputeCurve({4, 0.25, 100, 0, 0.125}), {}},
      {"differences beyond the noise count", curveOf({0, 1, 1 - 1e-9, 1, 0}), {1, 3}},
      {"point 637 against 638", lastTwoRising, {}},
      {"the last point that can count", peakAt637, {637}},
      {"rising to the end: 638 never counts", risingToTheEnd, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(analysis::localMaxima(row.curve), row.maxima);
  }
}

TEST_F(AnalysisTest, NeighbouringMaximum) {
  const std::vector<int> maxima = {0, 207, 462};
  struct Row {
    int k;
    bool right;
    int expected;
  };
  for (const Row row : {Row{100, true, 207}, Row{207, true, 462}, Row{207, false, 0}, Row{462, true, -1},
                        Row{0, false, -1}, Row{638, false, 462}}) {
    SCOPED_TRACE(std::to_string(row.k) + (row.right ? " right" : " left"));
    EXPECT_EQ(analysis::neighbouringMaximum(maxima, row.k, row.right), row.expected);
  }
  EXPECT_EQ(analysis::neighbouringMaximum({}, 5, true), -1);
}

TEST_F(AnalysisTest, IntensityIsTheSquaredRatioToTheGraphHeight) {
  const TInterferenceCurve grating = interference::ComputeCurve(kGrating);
  EXPECT_EQ(analysis::relativeIntensity(grating.Amplitude[462], grating.GraphHeight), 1);
  EXPECT_EQ(analysis::relativeIntensity(grating.Amplitude[0], grating.GraphHeight), 0x1.fb54cf029deb5p-1);
  EXPECT_EQ(analysis::relativeIntensity(2, 4), 0.25);

  const TInterferenceCurve intensity = analysis::intensityCurve(grating);
  EXPECT_EQ(intensity.Height[462], 398);
  EXPECT_EQ(intensity.Height[0], 394);  // trunc(398 * 0.99088...)
  EXPECT_EQ(intensity.Height[73], 32);  // trunc(398 * 0.0806...)
  EXPECT_EQ(intensity.Height[1], 393);  // trunc(398 * 0.98966...): 393.885 is not rounded up
  EXPECT_EQ(intensity.Amplitude, grating.Amplitude);
  EXPECT_EQ(intensity.GraphHeight, grating.GraphHeight);

  // Point 0 far above the rest is held at the limit instead of wrapping around.
  const TInterferenceCurve steep = analysis::intensityCurve(curveOf({1e10, 1}, 1));
  EXPECT_EQ(steep.Height[0], analysis::kIntensityHeightLimit);
  EXPECT_EQ(steep.Height[1], 398);
}

TEST_F(AnalysisTest, GratingFormulaPositions) {
  const std::vector<analysis::GratingMaximum> grating = analysis::gratingMaxima(kGrating);
  ASSERT_EQ(grating.size(), 4u);  // 3 * 0.25 / 1 < 1 <= 4 * 0.25 / 1
  const double exact[] = {0, 0x1.9d1e43e6cc1b5p+4, 0x1.cde155cb14fdcp+5, 0x1.c58eafa4cd682p+6};
  const double smallAngle[] = {0, 25, 50, 75};
  for (int m = 0; m < 4; ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(grating[m].order, m);
    EXPECT_EQ(grating[m].exact, exact[m]);
    EXPECT_EQ(grating[m].smallAngle, smallAngle[m]);
  }
  EXPECT_EQ(analysis::gratingMaxima(kTwoSources)[1].exact, 0x1.ddf6573d8544bp-3);
  EXPECT_EQ(analysis::gratingMaxima(kTwoSources)[1].smallAngle, 0x1.d1745d1745d18p-3);

  struct Row {
    TWaveInput input;
    std::size_t orders;
  };
  const Row rows[] = {
      {{4, 0, 100, 1, 0.125}, 0},        {{4, -0.25, 100, 1, 0.125}, 0},
      {{4, 0.25, 100, 0, 0.125}, 0},     {{4, 0.25, 100, -1, 0.125}, 0},
      {{4, 1, 100, 1, 0.125}, 1},        // lambda == d: only the straight-through order
      {{4, 1e-9, 100, 1, 0.125}, 640},   // at most the orders 0..639
      {{4, 1e300, 100, 1e-300, 1}, 1},   // m lambda / d overflows at once
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(describe(row.input));
    EXPECT_EQ(analysis::gratingMaxima(row.input).size(), row.orders);
  }

  // A table lists the orders up to the graph width: 0..2 of the grating's four.
  const auto onScreen = analysis::gratingMaximaOnScreen(kGrating, 80);
  ASSERT_EQ(onScreen.size(), 3u);
  EXPECT_EQ(onScreen.back().order, 2);
}

TEST_F(AnalysisTest, SingleSlitEnvelopeMinima) {
  const auto slit = analysis::envelopeMinima(kSlit);
  ASSERT_EQ(slit.size(), 2u);
  EXPECT_EQ(slit[0].order, 1);
  EXPECT_EQ(slit[0].position, 0x1.de3fd9f28da1dp+2);
  EXPECT_EQ(slit[1].position, 0x1.39a9a9405f75p+4);

  const auto orders = [](const TWaveInput& input) {
    std::vector<int> result;
    for (const auto& minimum : analysis::envelopeMinima(input)) result.push_back(minimum.order);
    return result;
  };
  // Multiples of N coincide with principal maxima and are left out.
  EXPECT_EQ(orders(kGrating), (std::vector<int>{1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15}));
  EXPECT_EQ(orders({3, 0.25, 100, 1, 0.125}), orders(kGrating));  // 3 sources act as 4
  EXPECT_TRUE(orders(kTwoSources).empty());
  EXPECT_TRUE(orders({4, -0.25, 100, 1, 0.125}).empty());
  EXPECT_EQ(analysis::envelopeMinima({2000000000, 1e-9, 1, 1, 1}).size(), 640u);
  EXPECT_EQ(analysis::sourceCountNote(3), "3 eingegeben, gerechnet mit 4 Quellen");
  EXPECT_EQ(analysis::sourceCountNote(0), "0 eingegeben, gerechnet mit 2 Quellen");
  EXPECT_EQ(analysis::sourceCountNote(-2147483647 - 1), "-2147483648 eingegeben, gerechnet mit 2 Quellen");
  EXPECT_EQ(analysis::sourceCountNote(2147483647), "2147483647 eingegeben, gerechnet mit 2147483648 Quellen");
  EXPECT_EQ(analysis::sourceCountNote(4), "");
  EXPECT_EQ(analysis::sourceCountNote(2), "");
}

// Two sources meet in phase on the hyperbolas r1 - r2 = m lambda: the curve's
// maxima lie there within half a step, near the sources and far from them;
// the grating formula agrees only far away.
TEST_F(AnalysisTest, PathDifferenceMaximaLieOnTheCurvesMaxima) {
  struct Row {
    const char* name;
    TWaveInput input;
    std::size_t orders;
    bool gratingFormulaHits;  // within half a step of every maximum, or off by more than 20 steps
  };
  const Row rows[] = {
      {"the hyperbolas example, screen closer than the sources are apart", kTwoSources, 5, false},
      {"far field", {2, 0.5, 200, 2, 0.5}, 4, true},
      {"one source typed, two computed", {1, 0.5, 200, 2, 0.5}, 4, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TInterferenceCurve curve = interference::ComputeCurve(row.input);
    const auto positions = interference::screenPositions(row.input.ScreenStep);
    const std::vector<int> maxima = analysis::localMaxima(curve);
    const auto exact = analysis::pathDifferenceMaximaOnScreen(row.input, curve.GraphWidth);
    const auto grating = analysis::gratingMaximaOnScreen(row.input, curve.GraphWidth);
    ASSERT_EQ(exact.size(), row.orders);
    ASSERT_EQ(maxima.size(), row.orders);
    double worst = 0;
    for (std::size_t m = 0; m < exact.size(); ++m) {
      SCOPED_TRACE(m);
      EXPECT_EQ(exact[m].order, static_cast<int>(m));
      EXPECT_LE(std::abs(exact[m].position - positions.X[maxima[m]]), row.input.ScreenStep / 2);
      EXPECT_NEAR(analysis::pathDifferenceInWavelengths(row.input, exact[m].position), m, 1e-12);
      if (m < grating.size()) {
        worst = std::max(worst, std::abs(grating[m].exact - positions.X[maxima[m]]) / row.input.ScreenStep);
      }
    }
    if (row.gratingFormulaHits) {
      EXPECT_LE(worst, 0.5);
    } else {
      EXPECT_GT(worst, 20);
    }
  }

  // The example's orders as a teacher reads them off.
  const auto exact = analysis::pathDifferenceMaxima(kTwoSources);
  ASSERT_EQ(exact.size(), 5u);  // 4 * 0.75 < 3.3 <= 5 * 0.75
  EXPECT_EQ(exact[0].position, 0);
  EXPECT_NEAR(exact[1].position, 0.441691, 1e-6);
  EXPECT_NEAR(exact[4].position, 2.64800, 1e-5);

  struct Empty {
    const char* name;
    TWaveInput input;
  };
  for (const Empty& row : {Empty{"four sources", kGrating}, Empty{"three act as four", {3, 0.75, 1, 3.3, 0.01}},
                           Empty{"no wavelength", {2, 0, 1, 3.3, 0.01}},
                           Empty{"negative spacing", {2, 0.75, 1, -3.3, 0.01}}}) {
    SCOPED_TRACE(row.name);
    EXPECT_TRUE(analysis::pathDifferenceMaxima(row.input).empty());
  }
  EXPECT_EQ(analysis::pathDifferenceMaxima({2, 1e-9, 1, 1, 1}).size(), 640u);
  // On the row itself (D = 0) the hyperbolas meet the screen at their vertices.
  EXPECT_EQ(analysis::pathDifferenceMaxima({2, 1, 0, 3, 1})[1].position, 0.5);
}

TEST_F(AnalysisTest, FarFieldHints) {
  using analysis::Hint;
  struct Row {
    const char* name;
    TWaveInput input;
    std::vector<Hint> hints;
    int order = 0;     // of the near-field hint
    double miss = 0;   // to 3 digits
    double fringe = 0;
  };
  const Row rows[] = {
      {"grating example", kGrating, {}},
      {"slit example", kSlit, {}},
      // Formula 2.18, the curve's maximum 2.65.
      {"hyperbolas example", kTwoSources, {Hint::NearField}, 4, 0.468},
      // The handbook's worksheet: formula 10.050, curve 10.1, a step of 0.1.
      {"within a step of the curve's maximum", {2, 0.5, 100, 5, 0.1}, {}},
      {"a sixth of a step more", {6, 0.5, 20, 1, 0.05}, {Hint::NearField}, 1, 0.103},
      {"100 sources of the grating", {100, 0.25, 100, 1, 0.125}, {Hint::NearField, Hint::FewPointsPerFringe}, 2, 0.485,
       0.25},
      {"inside the Fraunhofer distance, yet on the maxima", {4, 0.25, 30, 1, 0.125}, {}},
      {"screen behind the row counts by its distance", {4, 0.25, -100, 1, 0.125}, {}},
      {"8 points to the first zero", {4, 0.25, 100, 1, 6.25 / 8}, {}},
      {"fewer", {4, 0.25, 100, 1, 0.79}, {Hint::FewPointsPerFringe}, 0, 0, 6.25},
      {"2 points to the first zero", {4, 0.25, 100, 1, 3.125}, {Hint::FewPointsPerFringe}, 0, 0, 6.25},
      // The slit in mm at 400 nm: no maxima compared where the samples miss the fringes.
      {"finer than two steps", {20, 0.0004, 20, 0.1, 0.1}, {Hint::Aliased}, 0, 0, 0.004},
      {"no step: no hint", {100, 0.25, 100, 1, 0}, {}},
      {"no wavelength", {4, 0, 100, 1, 0.125}, {}},
      {"no spacing", {4, 0.25, 100, 0, 0.125}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // No wavelength or no spacing has no curve to compare with: none is needed.
    const bool computable = row.input.WaveLength > 0 && row.input.SourceSpacing > 0;
    const std::vector<analysis::FarFieldHint> hints = analysis::farFieldHints(
        row.input, computable ? interference::ComputeCurve(row.input) : interference::TInterferenceCurve{});
    std::vector<Hint> kinds;
    for (const analysis::FarFieldHint& hint : hints) {
      kinds.push_back(hint.kind);
      EXPECT_EQ(hint.step, row.input.ScreenStep);
      const std::string text = analysis::hintText(hint, ",");
      EXPECT_EQ(text.rfind("Hinweis: ", 0), 0u);
      EXPECT_EQ(text.find('\n'), std::string::npos);
      if (hint.kind == Hint::NearField) {
        EXPECT_EQ(hint.order, row.order);
        EXPECT_NEAR(hint.miss, row.miss, 0.0005);
        EXPECT_GT(hint.miss, row.input.ScreenStep);
      } else {
        EXPECT_DOUBLE_EQ(hint.fringe, row.fringe);
      }
    }
    EXPECT_EQ(kinds, row.hints);
  }
  EXPECT_EQ(analysis::hintText({Hint::NearField, 4, 0.46782109764006252, 0, 0.01}, ","),
            "Hinweis: Die Gitterformel verfehlt die Maxima der Kurve, bei m = 4 um 0,468, mehr als ein Schritt "
            "Δx = 0,01: der Schirm liegt im Nahfeld der Quellen.");
  EXPECT_EQ(analysis::hintText({Hint::Aliased, 0, 0, 0.004, 0.1}, "."),
            "Hinweis: Das Muster ist feiner als zwei Schritte (λ·D/(N·d) = 0.004 < 2·Δx = 0.2); die Kurve zeigt "
            "Zufallswerte der Abtastung statt der Streifen. Eine kleinere Schrittweite wählen.");
  // White light: its shortest wavelength decides.
  const std::vector<analysis::FarFieldHint> white = analysis::samplingHints({20, 0.0007, 20, 0.1, 0.1}, 0.0004);
  ASSERT_EQ(white.size(), 1u);
  EXPECT_EQ(white[0].kind, Hint::Aliased);
  EXPECT_DOUBLE_EQ(white[0].fringe, 0.004);
  EXPECT_TRUE(analysis::samplingHints(kSlit, 0.4).empty());
}

}  // namespace

TEST(FittingScreenStep, PutsTheSecondOrderOrTheEnvelopeMinimumNearPoint510) {
  struct Case {
    interference::TWaveInput input;
    std::optional<double> step;
  };
  const Case cases[] = {
      {{4, 0.25, 100, 1, 0.125}, 0.113},   // second order at 57.735
      {{4, 0.75, 100, 1, 0.125}, 0.222},   // only a first order, at 113.39
      {{20, 0.7, 20, 0.1, 0.1}, 0.0147},   // no order beside 0: envelope minimum at 7.4726
      {{2, 0.75, 1, 3.3, 0.01}, 0.001},    // second order at 0.5103
      {{4, 0, 100, 1, 0.125}, std::nullopt},
      {{4, 0.25, 0, 1, 0.125}, std::nullopt},
      {{4, 0.25, 100, -1, 0.125}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input.WaveLength);
    EXPECT_EQ(analysis::fittingScreenStep(c.input), c.step);
  }
}
