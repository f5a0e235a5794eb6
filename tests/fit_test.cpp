// Fits to measurements made here, from the far-field formulas of slits and
// gratings, with noise, a scale, a background and an off-centre middle: the
// fitted wavelength must lie within its own 3 sigma and 0.5 % of the true one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "exact/control.hpp"
#include "field/field.hpp"
#include "fit/fit.hpp"
#include "gtest_extra.hpp"
#include "measurement/profile.hpp"
#include "random_bits.hpp"

namespace {

// The set-up the measurement was made with, all lengths in mm.
struct Truth {
  int slits;
  double waveLength;
  double distance;
  double spacing;
  double width;
};

// The intensity of K slits of width b, g apart, at x on a screen D away,
// relative to the middle: the far-field product of the grating and the slit,
// sin(theta) = x / sqrt(x^2 + D^2).
double farField(const Truth& t, double x) {
  const double sine = x / std::hypot(x, t.distance);
  const double pi = std::numbers::pi;
  const double a = pi * t.spacing * sine / t.waveLength;
  const double b = pi * t.width * sine / t.waveLength;
  const double grating = std::fabs(std::sin(a)) < 1e-12 ? 1 : std::sin(t.slits * a) / (t.slits * std::sin(a));
  const double slit = b == 0 ? 1 : std::sin(b) / b;
  return grating * grating * slit * slit;
}

class Noise {
 public:
  explicit Noise(std::uint64_t seed) : bits_(seed) {}
  // Box-Muller from two uniform draws in (0, 1].
  double gaussian() {
    const double u = (static_cast<double>(bits_.next() >> 11) + 1) * 0x1p-53;
    const double v = static_cast<double>(bits_.next() >> 11) * 0x1p-53;
    return std::sqrt(-2 * std::log(u)) * std::cos(2 * std::numbers::pi * v);
  }

 private:
  RandomBits bits_;
};

struct Measured {
  std::vector<double> x;
  std::vector<double> y;
};

// `count` points from `from` to `to`, the pattern's middle at `centre`.
Measured measure(const Truth& t, double from, double to, int count, double centre, double scale, double background,
                 double noise, std::uint64_t seed) {
  Noise random(seed);
  Measured m;
  for (int i = 0; i < count; ++i) {
    const double x = from + (to - from) * i / (count - 1);
    m.x.push_back(x);
    m.y.push_back(scale * farField(t, x - centre) + background + noise * scale * random.gaussian());
  }
  return m;
}

interference::Arrangement startOf(const Truth& t, double waveLength) {
  interference::Arrangement a;
  a.SlitCount = t.slits;
  a.WaveLength = waveLength;
  a.ScreenDistance = t.distance;
  a.SlitSpacing = t.spacing;
  a.SlitWidth = t.width;
  // 200 sources a slit stand for a continuous slit within 2e-4 at the angles
  // measured here, at a fraction of the default's cost.
  a.SourcesPerSlit =
      static_cast<std::int32_t>(std::min<std::int64_t>(200, interference::defaultSourcesPerSlit(t.width, waveLength)));
  return a;
}

// The sensor app's text: time in s at 5 mm/s, then tab-separated values.
std::string sensorText(const Measured& m) {
  std::string text = "# made by this test\nt (s)\tE (lx)\n";
  for (std::size_t i = 0; i < m.x.size(); ++i) {
    text += std::to_string(m.x[i] / 5) + "\t" + std::to_string(m.y[i]) + "\n";
  }
  return text;
}

// The German spreadsheet's text: semicolons and decimal commas.
std::string spreadsheetText(const Measured& m) {
  std::string text = "x in mm;I\n";
  for (std::size_t i = 0; i < m.x.size(); ++i) {
    std::string line = std::to_string(m.x[i]) + ";" + std::to_string(m.y[i]) + "\n";
    for (char& c : line) {
      if (c == '.') c = ',';
    }
    text += line;
  }
  return text;
}

TEST(Fit, GivesTheWavelengthOfMeasuredPatterns) {
  struct Case {
    const char* name;
    Truth truth;
    double from, to;
    int count;
    double centre, scale, background, noise;
    double start;  // the wavelength typed
    enum { Plain, Sensor, Spreadsheet } file;
    bool mirrored;
  };
  const std::vector<Case> cases = {
      {"double slit, off-centre", {2, 633e-6, 1000, 0.25, 0.05}, -12, 12, 401, 0.7, 850, 30, 0.02, 650e-6,
       Case::Spreadsheet, false},
      {"grating of 570 lines per mm", {8, 532e-6, 1000, 1.0 / 570, 0}, -450, 450, 451, -3, 2.5, 0.1, 0.02,
       545e-6, Case::Sensor, false},
      {"single slit, one side", {1, 532e-6, 2000, 0, 0.1}, 0, 40, 201, 0, 120, 5, 0.01, 540e-6, Case::Plain,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Measured m = measure(c.truth, c.from, c.to, c.count, c.centre, c.scale, c.background, c.noise, 30);
    fit::FitRequest request;
    request.start = startOf(c.truth, c.start);
    request.free = {fit::Quantity::WaveLength};
    if (c.file == Case::Plain) {
      request.position = m.x;
      request.intensity = m.y;
    } else {
      const measurement::Profile profile =
          c.file == Case::Sensor ? measurement::readProfile(sensorText(m), {1, 2, 5})
                                 : measurement::readProfile(spreadsheetText(m));
      request.position = profile.position;
      request.intensity = profile.intensity;
    }
    fit::FitResult result;
    try {
      result = fit::fitProfile(request);
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();
      continue;
    }
    ASSERT_EQ(result.values.size(), 1u);
    const fit::FittedValue& lambda = result.values[0];
    EXPECT_TRUE(result.converged);
    EXPECT_TRUE(lambda.determined);
    EXPECT_TRUE(result.remarks.empty()) << result.remarks.front();
    EXPECT_EQ(result.mirrored, c.mirrored);
    const double truth = c.truth.waveLength;
    EXPECT_LT(std::fabs(lambda.value - truth), 3 * lambda.uncertainty) << lambda.value << " +- " << lambda.uncertainty;
    EXPECT_LT(std::fabs(lambda.value - truth), 0.005 * truth) << lambda.value;
    EXPECT_LT(lambda.uncertainty, 0.02 * truth);
    EXPECT_GT(lambda.uncertainty, 0);
    EXPECT_NEAR(result.scale.value, c.scale, 0.05 * c.scale);
    if (!c.mirrored) {
      EXPECT_NEAR(result.shift.value, c.centre, 0.05 * std::fabs(c.centre));
    }
    // The noise's variance, seen through the exact curve.
    const double sigma = c.noise * c.scale;
    EXPECT_NEAR(result.chiSquarePerDegree, sigma * sigma, 0.25 * sigma * sigma);
    ASSERT_EQ(result.residual.size(), request.position.size());
    EXPECT_EQ(result.fitted.WaveLength, lambda.value);
  }
}

TEST(Fit, SaysWhatTheDataDoNotFixAndWhenItStops) {
  const Truth truth{2, 633e-6, 1000, 0.25, 0.05};
  const Measured m = measure(truth, -12, 12, 201, 0.2, 100, 3, 0.02, 7);
  fit::FitRequest request;
  request.start = startOf(truth, 640e-6);
  request.position = m.x;
  request.intensity = m.y;

  // The far field sees lambda * D only.
  request.free = {fit::Quantity::WaveLength, fit::Quantity::ScreenDistance};
  const fit::FitResult both = fit::fitProfile(request);
  EXPECT_FALSE(both.values[0].determined);
  EXPECT_FALSE(both.values[1].determined);
  EXPECT_EQ(both.remarks, (std::vector<std::string>{"Die Messwerte legen „Wellenlänge“ nicht fest.",
                                                    "Die Messwerte legen „Abstand“ nicht fest."}));

  request.free = {fit::Quantity::WaveLength};
  request.evaluationLimit = 3;
  const fit::FitResult stopped = fit::fitProfile(request);
  EXPECT_FALSE(stopped.converged);
  ASSERT_FALSE(stopped.remarks.empty());
  EXPECT_TRUE(stopped.remarks[0].starts_with("Die Anpassung hat nach ")) << stopped.remarks[0];

  request.evaluationLimit = 0;
  exact::ComputeControl control;
  control.cancel();
  EXPECT_THROW(fit::fitProfile(request, &control), exact::ECancelled);
}

TEST(Fit, RefusesWhatItCannotTake) {
  fit::FitRequest request;
  request.start = startOf({2, 633e-6, 1000, 0.25, 0}, 633e-6);
  request.free = {fit::Quantity::WaveLength};
  request.position = {-1, 0, 1, 2};
  request.intensity = {1, 2, 1, 0};
  EXPECT_THROW_MSG(fit::fitProfile(request), fit::EFit,
                   "Zu wenige Messpunkte: 4 Punkte für 4 angepasste Werte; es braucht mindestens 5.");
  request.free = {fit::Quantity::SlitWidth};
  EXPECT_THROW_MSG(fit::fitProfile(request), fit::EFit,
                   "Für „Spaltbreite“ braucht die Anpassung einen Startwert ungleich 0.");
  request.free = {};
  EXPECT_THROW_MSG(fit::fitProfile(request), fit::EFit, "Angepasst werden eine oder zwei Größen.");
  request.free = {fit::Quantity::WaveLength, fit::Quantity::WaveLength};
  EXPECT_THROW_MSG(fit::fitProfile(request), fit::EFit, "Jede Größe wird nur einmal angepasst.");

  EXPECT_EQ(fit::quantityNamed("spaltbreite"), fit::Quantity::SlitWidth);
  EXPECT_EQ(fit::quantityNamed("Spaltbreite"), std::nullopt);
  EXPECT_EQ(fit::tableNameOf(fit::Quantity::WaveLength), "Wellenlaenge");
}

}  // namespace

namespace {

// The preview the search iterates on agrees with the exact curve at any points.
TEST(Fit, PreviewAtPointsAgreesWithTheExactCurve) {
  interference::Arrangement a;
  a.SlitCount = 3;
  a.WaveLength = 0.5;
  a.ScreenDistance = 40;
  a.SlitSpacing = 2;
  a.SlitWidth = 0.4;
  a.SourcesPerSlit = 5;
  a.PhaseStep = 10;
  const std::vector<double> x = {3.25, -7, 0, 11.5};
  const std::vector<double> preview = field::approximateArrangementAt(a, x);
  ASSERT_EQ(preview.size(), x.size());
  a.PointCount = 2;
  a.ScreenStep = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    a.ScreenCentre = x[i];
    EXPECT_NEAR(preview[i], interference::computeArrangement(a).Amplitude[0], 1e-11) << x[i];
  }
  exact::ComputeControl control;
  control.cancel();
  EXPECT_THROW(field::approximateArrangementAt(a, x, &control), exact::ECancelled);
}

}  // namespace
