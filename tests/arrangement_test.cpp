// The arrangement of slits: its curve against a reference written apart from
// the program, straight from the formulas, and through the command-line tool;
// the textbook's patterns; the row's curve as a special case; the error rules.

#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "analysis/analysis.hpp"
#include "field/field.hpp"
#include "cli_run.hpp"
#include "exact/fpu.hpp"
#include "gtest_extra.hpp"
#include "interference/interference.hpp"
#include "platform/exceptions.hpp"
#include "sine_cosine_reference.hpp"

namespace {

using cli_run::Result;
using cli_run::runCli;

// One arrangement with every value an exact binary fraction, so that its
// decimal text reads as the same double in the tool and in the reference.
struct Case {
  int K;
  double lambda, D, g, dx;
  double b;
  int M;
  double delta, x0;
  int P;
};

std::string text(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.12f", value);
  return buffer;
}

std::vector<std::string> arguments(const Case& c) {
  return {"--anordnung", "-d", ".", "--spaltbreite", text(c.b), "--quellen-je-spalt", std::to_string(c.M),
          "--phase", text(c.delta), "--mitte", text(c.x0), "--punkte", std::to_string(c.P), "--tabelle",
          std::to_string(c.K), text(c.lambda), text(c.D), text(c.g), text(c.dx)};
}

struct Reference {
  std::vector<double> X, amplitude, intensity;
};

// The formulas of the arrangement, one line each, in long double (the x87
// format with its 64-bit significand) and cast to double wherever a value is
// stored; the sine and cosine from MPFR, correctly rounded at 64 bits.
Reference reference(const Case& c) {
  const exact::fpu::ScopedEnvironment environment;
  using L = long double;
  Reference out;
  double largest = 0;
  for (int i = 0; i < c.P; ++i) {
    const double X = static_cast<double>(L(c.x0) + L(2 * i - (c.P - 1)) * c.dx / 2);
    double Sx = 0;
    double Sy = 0;
    for (int k = 0; k < c.K; ++k) {
      for (int j = 0; j < c.M; ++j) {
        const double Q = static_cast<double>(L(2 * k + 1 - c.K) * c.g / 2 + L(2 * j + 1 - c.M) * c.b / (L(2) * c.M));
        const double r = static_cast<double>(std::sqrt((L(X) - Q) * (L(X) - Q) + L(c.D) * c.D));
        const double rest = static_cast<double>(r - std::trunc(L(r) / c.lambda) * c.lambda);
        const double phi = static_cast<double>(L(rest) * 360 / c.lambda);
        const double psi = static_cast<double>(phi + L(k) * c.delta);
        const auto phasor = sine_cosine_reference::expected(3.1415927L * psi / 180);
        Sx = static_cast<double>(Sx + phasor.cosine);
        Sy = static_cast<double>(Sy + phasor.sine);
      }
    }
    const double amplitude = static_cast<double>(std::sqrt(L(Sx) * Sx + L(Sy) * Sy));
    out.X.push_back(X);
    out.amplitude.push_back(amplitude);
    if (amplitude > largest) largest = amplitude;
  }
  for (const double amplitude : out.amplitude) {
    const L share = L(amplitude) / largest;
    out.intensity.push_back(static_cast<double>(share * share));
  }
  return out;
}

// The rows of --tabelle as numbers: k, X, amplitude, intensity.
std::vector<std::array<double, 4>> tableRows(const std::string& table) {
  std::istringstream lines(table);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "k\tX\tAmplitude\tIntensitaet");
  std::vector<std::array<double, 4>> rows;
  while (std::getline(lines, line)) {
    std::array<double, 4> row{};
    const char* p = line.data();
    const char* end = p + line.size();
    for (double& field : row) {
      const auto parsed = std::from_chars(p, end, field);
      EXPECT_EQ(parsed.ec, std::errc()) << line;
      p = parsed.ptr + (parsed.ptr < end ? 1 : 0);
    }
    rows.push_back(row);
  }
  return rows;
}

// Small pseudo-random arrangements, the same on every run: 1 to 9 slits, 1 to
// 12 sources each, widths from 0 to beyond the spacing, phase steps of either
// sign, centres off the axis, few and odd point counts.
std::vector<Case> cases() {
  std::vector<Case> all;
  std::uint32_t state = 12345;
  const auto next = [&state](std::uint32_t range) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % range;
  };
  for (int n = 0; n < 36; ++n) {
    Case c{};
    c.K = 1 + n % 9;
    c.M = 1 + static_cast<int>(next(12));
    c.lambda = (1 + next(64)) / 128.0;
    c.D = (next(4) == 0) ? 0 : (1 + next(4096)) / 16.0;
    c.g = (1 + next(256)) / 64.0;
    c.b = (next(3) == 0) ? 0 : next(512) / 256.0;
    c.delta = (static_cast<double>(next(2881)) - 1440) / 8.0;
    c.x0 = (static_cast<double>(next(2001)) - 1000) / 32.0;
    c.dx = (next(8) == 0) ? 0 : (1 + next(256)) / 512.0;
    c.P = 2 + static_cast<int>(next(60));
    all.push_back(c);
  }
  return all;
}

TEST(Arrangement, TheToolsTableIsTheReferenceToTheBit) {
  for (const Case& c : cases()) {
    SCOPED_TRACE("K " + std::to_string(c.K) + " M " + std::to_string(c.M) + " lambda " + text(c.lambda) + " D " +
                 text(c.D) + " g " + text(c.g) + " b " + text(c.b) + " delta " + text(c.delta) + " x0 " +
                 text(c.x0) + " dx " + text(c.dx) + " P " + std::to_string(c.P));
    const Result result = runCli(arguments(c));
    ASSERT_EQ(result.status, 0) << result.err;
    const Reference expected = reference(c);
    const auto rows = tableRows(result.out);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.P));
    for (int i = 0; i < c.P; ++i) {
      EXPECT_EQ(rows[i][0], i);
      EXPECT_EQ(rows[i][1], expected.X[i]) << i;
      EXPECT_EQ(rows[i][2], expected.amplitude[i]) << i;
      EXPECT_EQ(rows[i][3], expected.intensity[i]) << i;
    }
  }
}

// Enough sources and points that the curve runs on several threads, in blocks
// of sources; each point still sums in the order of the formulas.
TEST(Arrangement, ALargeCurveOnAllCoresIsTheReference) {
  const Case c{5, 0.0625, 200, 0.75, 0.5, 0.25, 12, 22.5, 3, 700};
  interference::Arrangement a;
  a.SlitCount = c.K;
  a.WaveLength = c.lambda;
  a.ScreenDistance = c.D;
  a.SlitSpacing = c.g;
  a.SlitWidth = c.b;
  a.SourcesPerSlit = c.M;
  a.PhaseStep = c.delta;
  a.ScreenCentre = c.x0;
  a.PointCount = c.P;
  a.ScreenStep = c.dx;
  const interference::ArrangementCurve curve = interference::computeArrangement(a);
  const Reference expected = reference(c);
  ASSERT_EQ(curve.Amplitude.size(), expected.amplitude.size());
  for (std::size_t i = 0; i < expected.amplitude.size(); ++i) {
    ASSERT_EQ(curve.X[i], expected.X[i]) << i;
    ASSERT_EQ(curve.Amplitude[i], expected.amplitude[i]) << i;
    ASSERT_EQ(curve.Intensity[i], expected.intensity[i]) << i;
  }
  EXPECT_EQ(curve.GraphWidth, 699 * 0.5);
}

interference::Arrangement farField(int slits, double spacing, double width, double step, double centre, int points) {
  interference::Arrangement a;
  a.SlitCount = slits;
  a.WaveLength = 1;
  a.ScreenDistance = 10000;
  a.SlitSpacing = spacing;
  a.SlitWidth = width;
  a.SourcesPerSlit = static_cast<std::int32_t>(interference::defaultSourcesPerSlit(width, 1));
  a.ScreenCentre = centre;
  a.ScreenStep = step;
  a.PointCount = points;
  return a;
}

// The nearest screen point to x.
std::size_t pointAt(const interference::ArrangementCurve& curve, double x) {
  std::size_t best = 0;
  for (std::size_t i = 0; i < curve.X.size(); ++i) {
    if (std::fabs(curve.X[i] - x) < std::fabs(curve.X[best] - x)) best = i;
  }
  return best;
}

// What a textbook shows, far from the slits (D many times (K g)^2 / lambda).
TEST(Arrangement, TheEnvelopeVanishesWhereTheSlitWidthHoldsWholeWavelengths) {
  // A single slit of 10 wavelengths, 200 sources: zeros at x = D tan(asin(m / 10)).
  const interference::Arrangement a = farField(1, 0, 10, 2, 0, 2001);
  ASSERT_EQ(a.SourcesPerSlit, 200);
  const interference::ArrangementCurve curve = interference::computeArrangement(a);
  const auto zeros = analysis::envelopeZeros(a, curve.X.front(), curve.X.back());
  ASSERT_EQ(zeros.size(), 2u);
  for (const analysis::EnvelopeZero& zero : zeros) {
    SCOPED_TRACE(zero.order);
    EXPECT_DOUBLE_EQ(std::fabs(zero.position), 10000 * std::tan(std::asin(0.1)));
    const std::size_t i = pointAt(curve, zero.position);
    // Within a screen step of the formula the curve drops below 1 % of its top.
    double lowest = curve.Amplitude[i];
    for (std::size_t j = i - 1; j <= i + 1; ++j) lowest = std::min(lowest, curve.Amplitude[j]);
    EXPECT_LT(lowest, 0.01 * curve.GraphHeight);
  }
}

TEST(Arrangement, ATripleSlitHasOneSecondaryMaximumBetweenItsPrincipalOnes) {
  for (const int slits : {3, 4, 5}) {
    SCOPED_TRACE(slits);
    // From the axis to beyond the first order at D tan(asin(1/5)) = 2041.2.
    const interference::Arrangement a = farField(slits, 5, 0, 2, 1020, 1101);
    const interference::ArrangementCurve curve = interference::computeArrangement(a);
    const auto principal = analysis::slitMaxima(a, curve.X.front(), curve.X.back());
    ASSERT_EQ(principal.size(), 2u);
    EXPECT_EQ(principal[0].position, 0);
    const double first = principal[1].position;
    int between = 0;
    for (const int k : analysis::curveMaxima(curve)) {
      const double x = curve.X[static_cast<std::size_t>(k)];
      if (x > 2 && x < first - 2) ++between;
    }
    // K slits show K - 2 secondary maxima between neighbouring principal ones.
    EXPECT_EQ(between, slits - 2);
  }
}

TEST(Arrangement, APhaseStepSteersTheBeamToTheFormulasAngle) {
  // Eight sources half a wavelength apart turned by 45 degrees each:
  // sin(alpha) = (45 / 360) / 0.5 = 0.25.
  interference::Arrangement a = farField(8, 0.5, 0, 5, 0, 2001);
  a.PhaseStep = 45;
  const interference::ArrangementCurve curve = interference::computeArrangement(a);
  const auto principal = analysis::slitMaxima(a, curve.X.front(), curve.X.back());
  ASSERT_EQ(principal.size(), 1u);
  EXPECT_EQ(principal[0].order, 0);
  EXPECT_EQ(principal[0].sine, 0.25);
  std::size_t top = 0;
  for (std::size_t i = 0; i < curve.Amplitude.size(); ++i) {
    if (curve.Amplitude[i] == curve.GraphHeight) top = i;
  }
  EXPECT_NEAR(curve.X[top], principal[0].position, 5);
  EXPECT_GT(principal[0].position, 2500);  // towards positive x
}

TEST(Arrangement, AnOrderOnAnEnvelopeZeroIsMissing) {
  // A grating of five slits, g = 3 b: orders 3 and -3 fall on the envelope's first zeros.
  const interference::Arrangement a = farField(5, 6, 2, 10, 0, 1401);
  const interference::ArrangementCurve curve = interference::computeArrangement(a);
  const auto principal = analysis::slitMaxima(a, curve.X.front(), curve.X.back());
  ASSERT_EQ(principal.size(), 7u);  // m = -3 ... 3
  for (const analysis::SlitMaximum& maximum : principal) {
    SCOPED_TRACE(maximum.order);
    EXPECT_EQ(maximum.missing, std::abs(maximum.order) == 3);
    const double intensity = curve.Intensity[pointAt(curve, maximum.position)];
    if (maximum.missing) {
      EXPECT_LT(intensity, 0.005);
    } else {
      EXPECT_GT(intensity, 0.05);
    }
  }
}

// K = 2n point sources in phase around the axis are the row of 2n sources;
// only the order of the sums differs.
TEST(Arrangement, AnEvenRowOfPointSourcesIsTheMainCurveButForTheLastBits) {
  struct Row {
    interference::TWaveInput input;
    double ulps;  // how far the two orders of the sums may drift apart, measured
  };
  const Row rows[] = {{{4, 0.25, 100, 1, 0.125}, 2},
                      {{2, 0.75, 1, 3.3, 0.0078125}, 2},
                      {{20, 0.7, 20, 0.125, 0.125}, 2},
                      {{200, 0.5, 1000, 0.25, 0.5}, 8}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.input.SourceCount);
    const interference::TInterferenceCurve main = interference::ComputeCurve(row.input);
    const interference::ScreenPositions positions = interference::screenPositions(row.input.ScreenStep);
    interference::Arrangement a;
    a.SlitCount = row.input.SourceCount;
    a.WaveLength = row.input.WaveLength;
    a.ScreenDistance = row.input.ScreenDistance;
    a.SlitSpacing = row.input.SourceSpacing;
    a.ScreenStep = row.input.ScreenStep;
    a.PointCount = 2 * interference::PointCount - 1;
    const interference::ArrangementCurve curve = interference::computeArrangement(a);
    const double ulp = std::nextafter(main.GraphHeight, 1e300) - main.GraphHeight;
    int compared = 0;
    for (int k = 0; k < interference::PointCount; ++k) {
      const std::size_t i = static_cast<std::size_t>(interference::PointCount - 1 + k);
      // The running sum of the row's positions drifts from k * dx for a step
      // like 0.01; the sources are then seen from another point.
      if (curve.X[i] != positions.X[k]) continue;
      ++compared;
      EXPECT_LE(std::fabs(curve.Amplitude[i] - main.Amplitude[k]), row.ulps * ulp) << k;
    }
    EXPECT_GT(compared, 100);
  }
}

const std::string kUsageTail = "Mehr mit --hilfe.\n";

TEST(Arrangement, RefusedArrangementsAreUsageErrorsAndFailedComputationsTheWindowsMessages) {
  struct Row {
    std::vector<std::string> arguments;
    int status;
    std::string firstLine;
  };
  const Row rows[] = {
      {{"--anordnung", "0", "1", "100", "1", "1"}, 2,
       "kreiswellen-cli: Die Anzahl der Spalte muss mindestens 1 sein, nicht 0."},
      {{"--anordnung", "--quellen-je-spalt", "0", "2", "1", "100", "1", "1"}, 2,
       "kreiswellen-cli: Die Anzahl der Quellen je Spalt muss mindestens 1 sein, nicht 0."},
      {{"--anordnung", "--quellen-je-spalt", "65536", "32768", "1", "100", "1", "1"}, 2,
       "kreiswellen-cli: Spalte mal Quellen je Spalt darf höchstens 2147483647 sein, nicht 2147483648."},
      {{"--anordnung", "--spaltbreite", "1", "2", "1E-9", "100", "1", "1"}, 2,
       "kreiswellen-cli: Spalte mal Quellen je Spalt darf höchstens 2147483647 sein; diese Spaltbreite verlangt mehr "
       "(20·b/λ je Spalt)."},
      {{"--anordnung", "--punkte", "1", "2", "1", "100", "1", "1"}, 2,
       "kreiswellen-cli: Die Anzahl der Schirmpunkte muss zwischen 2 und 100001 liegen, nicht 1."},
      {{"--anordnung", "--punkte", "100002", "2", "1", "100", "1", "1"}, 2,
       "kreiswellen-cli: Die Anzahl der Schirmpunkte muss zwischen 2 und 100001 liegen, nicht 100002."},
      {{"--anordnung", "--spaltbreite", "-0,5", "2", "1", "100", "1", "1"}, 2,
       "kreiswellen-cli: Die Spaltbreite darf nicht negativ sein."},
      {{"--spaltbreite", "0,5", "2", "1", "100", "1", "1"}, 2,
       "kreiswellen-cli: --spaltbreite gilt nur zusammen mit --anordnung."},
      {{"--anordnung", "--phase", "2", "1", "100", "1", "1"}, 2,
       "kreiswellen-cli: Es werden genau fünf Werte gebraucht, nicht 4."},
      {{"--anordnung", "x", "1", "100", "1", "1"}, 1, "'x' ist kein gültiger Integerwert."},
      {{"--anordnung", "--mitte", "", "2", "1", "100", "1", "1"}, 1, "'' ist kein gültiger Gleitkommawert."},
      {{"--anordnung", "2", "0", "100", "1", "1"}, 1, "Gleitkommadivision durch Null."},
      {{"--anordnung", "2", "0", "0", "0", "0"}, 1, "Ungültige Gleitkommaoperation."},
      {{"--anordnung", "--punkte", "5", "2", "1", "100", "1", "1E308"}, 1, "Gleitkommaüberlauf."},
      {{"--anordnung", "--phase", "1E308", "3", "1", "100", "1", "1"}, 1, "Gleitkommaüberlauf."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.firstLine);
    const Result result = runCli(row.arguments);
    EXPECT_EQ(result.status, row.status);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), row.firstLine);
    if (row.status == 2) {
      EXPECT_TRUE(result.err.ends_with(kUsageTail)) << result.err;
    }
  }
}

TEST(Arrangement, WithoutAnOutputOptionTheToolShowsHeightAndWidth) {
  const Result result = runCli({"--anordnung", "2", "1", "100", "4", "0,5"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "Graphikhöhe: 2\nGraphikbreite: 320\n");
  EXPECT_EQ(result.err, "");
}

TEST(Arrangement, MaximaListTheCurvesTheGratingFormulasAndTheEnvelopes) {
  const Result result = runCli({"--anordnung", "-d", ".", "--maxima", "--spaltbreite", "2", "--punkte", "2001", "2",
                                "1", "10000", "4", "7"});
  ASSERT_EQ(result.status, 0) << result.err;
  // Orders 2 and -2 fall on the first zeros of the envelope, b sin(alpha) = lambda.
  EXPECT_NE(result.out.find("# Hauptmaxima nach der Gitterformel g·sin α = (m + δ/360)·λ\nm\tX\tFehlt\n"
                            "-2\t-5773.5026918962585\tja\n-1\t-2581.988897471611\t\n0\t0\t\n"
                            "1\t2581.988897471611\t\n2\t5773.5026918962585\tja\n"
                            "# Nullstellen der Einhüllenden b·sin α = m·λ\nm\tX\n-1\t-5773.5026918962585\n"
                            "1\t5773.5026918962585\n"),
            std::string::npos)
      << result.out;
  EXPECT_TRUE(result.out.starts_with("# Maxima der Kurve\nk\tX\tAmplitude\tIntensitaet\n")) << result.out;
}

TEST(Arrangement, PngDrawsBothSidesInThePlotFrame) {
  const Result result = runCli({"--anordnung", "--png", "-", "2", "1", "100", "4", "0,5"});
  ASSERT_EQ(result.status, 0) << result.err;
  QImage image;
  ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(result.out.data()), static_cast<int>(result.out.size()),
                                 "PNG"));
  ASSERT_EQ(image.size(), QSize(642, 402));
  // The top of the central fringe (point 320, X 0) at column 80 + 320 of the
  // window, 398 pixels above the bottom; the image starts at (79, 119).
  EXPECT_EQ(image.pixel(400 - 79, 122 - 119), qRgb(0, 0, 0));
  // The axis runs down the same column, dotted.
  EXPECT_EQ(image.pixel(400 - 79, 300 - 119), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(400 - 79, 301 - 119), qRgb(255, 255, 255));
}

// The field's raster, in double precision with vector sines, along the
// screen: the exact curve's amplitudes, within what the field promises (a
// path of nearly whole wavelengths may strip one more or less, about 5e-8 of
// the top, since 2 * 3.1415927 is not 2 pi).
TEST(Arrangement, TheFieldsRasterOnTheScreenIsTheCurve) {
  const Case rows[] = {{2, 0.25, 10, 2, 0.0625, 0.5, 10, 0, 0, 257},
                       {3, 0.5, 40, 1.5, 0.125, 0.25, 5, 45, 3, 129},
                       {8, 1, 200, 0.5, 1, 0, 1, -60, -20, 65}};
  for (const Case& c : rows) {
    SCOPED_TRACE("K " + std::to_string(c.K) + " delta " + text(c.delta));
    interference::Arrangement a;
    a.SlitCount = c.K;
    a.WaveLength = c.lambda;
    a.ScreenDistance = c.D;
    a.SlitSpacing = c.g;
    a.SlitWidth = c.b;
    a.SourcesPerSlit = c.M;
    a.PhaseStep = c.delta;
    a.ScreenCentre = c.x0;
    a.PointCount = c.P;
    a.ScreenStep = c.dx;
    const interference::ArrangementCurve curve = interference::computeArrangement(a);
    // One pixel per screen point, its centre on the point; one row, on the screen.
    const field::View view{curve.X.front() - c.dx / 2, curve.X.back() + c.dx / 2, c.D - 0.5, c.D + 0.5, c.P, 1};
    const field::Raster raster = field::computeArrangementRaster(a, view);
    for (int i = 0; i < c.P; ++i) {
      ASSERT_EQ(view.pixelX(i), curve.X[static_cast<std::size_t>(i)]);
      const double amplitude = std::hypot(raster.re[static_cast<std::size_t>(i)], raster.im[static_cast<std::size_t>(i)]);
      EXPECT_NEAR(amplitude, curve.Amplitude[static_cast<std::size_t>(i)], 1e-7 * curve.GraphHeight) << i;
    }
  }
  interference::Arrangement none;
  none.SlitCount = 0;
  EXPECT_THROW(field::computeArrangementRaster(none, {-1, 1, 0, 1, 4, 4}), interference::EInvalidArrangement);
  interference::Arrangement still;
  still.WaveLength = 0;
  still.ScreenDistance = 1;
  EXPECT_THROW(field::computeArrangementRaster(still, {-1, 1, 0, 1, 4, 4}), platform::EZeroDivide);
}

TEST(Arrangement, TheFieldPictureIsWrittenAtItsSize) {
  const Result result = runCli({"--anordnung", "--phase", "45", "--feld", "-", "--groesse", "320x200", "8", "1", "200",
                                "0,5", "1"});
  ASSERT_EQ(result.status, 0) << result.err;
  QImage image;
  ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(result.out.data()), static_cast<int>(result.out.size()),
                                 "PNG"));
  EXPECT_EQ(image.size(), QSize(320, 200));
  // The beam turns towards positive x: between the sources and the screen
  // (rows 91 and 182), right of the axis the field is brighter.
  const auto brightness = [&](int from, int to) {
    double sum = 0;
    for (int y = 110; y < 180; ++y) {
      for (int x = from; x < to; ++x) sum += qGray(image.pixel(x, y));
    }
    return sum;
  };
  EXPECT_GT(brightness(170, 250), 2 * brightness(70, 150));
}

TEST(Arrangement, ACancelledCurveThrowsAndReturnsNothing) {
  interference::Arrangement a;
  a.SlitCount = 1;
  a.SourcesPerSlit = 2'000'000'000;
  a.WaveLength = 1;
  a.ScreenDistance = 100;
  a.ScreenStep = 1;
  exact::ComputeControl control;
  std::atomic<bool> cancelled = false;
  std::thread watcher([&] {
    while (control.progress() == 0) std::this_thread::yield();
    control.cancel();
    cancelled = true;
  });
  EXPECT_THROW(interference::computeArrangement(a, &control), exact::ECancelled);
  watcher.join();
  EXPECT_TRUE(cancelled);
}

TEST(Arrangement, DefaultSourcesKeepThemATwentiethOfAWavelengthApart) {
  EXPECT_EQ(interference::defaultSourcesPerSlit(0, 1), 1);
  EXPECT_EQ(interference::defaultSourcesPerSlit(0.1, 0.01), 200);
  EXPECT_EQ(interference::defaultSourcesPerSlit(0.01, 1), 1);
  EXPECT_EQ(interference::defaultSourcesPerSlit(0.051, 1), 2);
  EXPECT_EQ(interference::defaultSourcesPerSlit(1, 0), 1);
  EXPECT_EQ(interference::defaultSourcesPerSlit(1e300, 1), interference::kMostSources + 1);
  interference::Arrangement a;
  a.SlitCount = -3;
  EXPECT_THROW_MSG(interference::computeArrangement(a), interference::EInvalidArrangement,
                   "Die Anzahl der Spalte muss mindestens 1 sein, nicht -3.");
}

}  // namespace
