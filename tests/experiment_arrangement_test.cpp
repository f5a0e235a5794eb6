// The arrangement's part of the experiment model without any window: its
// exact curve, its previews while a slider is held, and what it does with
// values it cannot compute. Every wait is for a state.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>

#include "experiment/experiment.hpp"
#include "field/field.hpp"
#include "field/white_light.hpp"
#include "interference/interference.hpp"

namespace {

using curvetext::ArrangementTexts;
using experiment::ArrangementModel;

bool waitUntil(const std::function<bool()>& done, int timeoutMs = 30000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    QTest::qWait(5);
  }
  return true;
}

ArrangementTexts texts(const char* k, const char* lambda, const char* d, const char* g, const char* dx) {
  ArrangementTexts t;
  t.slitCount = k;
  t.waveLength = lambda;
  t.screenDistance = d;
  t.slitSpacing = g;
  t.screenStep = dx;
  return t;
}

// A double slit of finite width; `parts` sources a slit, `points` screen points.
ArrangementTexts doubleSlit(const char* parts, const char* points = "641") {
  ArrangementTexts slit = texts("2", "0,0005", "1000", "0,1", "0,05");
  slit.slitWidth = "0,005";
  slit.sourcesPerSlit = parts;
  slit.pointCount = points;
  return slit;
}

void expectSameCurve(const interference::ArrangementCurve& a, const interference::ArrangementCurve& b) {
  EXPECT_EQ(a.X, b.X);
  EXPECT_EQ(a.Amplitude, b.Amplitude);
  EXPECT_EQ(a.Intensity, b.Intensity);
  EXPECT_EQ(a.GraphHeight, b.GraphHeight);
}

TEST(ArrangementModelTest, TheCurveShownIsTheExactCurveAtItsHighestPoint) {
  experiment::ExperimentModel owner;
  QSignalSpy kinds(&owner, &experiment::ExperimentModel::modelKindChanged);
  owner.setModelKind(experiment::ModelKind::Arrangement);
  owner.setModelKind(experiment::ModelKind::Arrangement);
  EXPECT_EQ(kinds.count(), 1);

  ArrangementModel& model = owner.arrangement();
  ArrangementTexts triple = texts("3", "0,5", "100", "2", "0,25");
  triple.slitWidth = "0,5";  // the default M: 20 sources a slit
  ASSERT_TRUE(model.edit(triple, U',', false));
  ASSERT_TRUE(waitUntil([&] { return model.settled(); }));
  const interference::Arrangement a = curvetext::parseArrangement(triple, U',');
  EXPECT_EQ(model.arrangement()->SourcesPerSlit, 20);
  EXPECT_FALSE(model.preview());
  expectSameCurve(*model.curve(), interference::computeArrangement(a));
  // The central maximum of the symmetric arrangement is point 320 of 641.
  EXPECT_EQ(model.chosenPoint(), 320);
  model.setChosenPoint(5000);
  EXPECT_EQ(model.chosenPoint(), 320);
  model.setChosenPoint(7);
  EXPECT_EQ(model.chosenPoint(), 7);
  EXPECT_EQ(model.texts(), triple);
}

TEST(ArrangementModelTest, AHeldSliderSeesAPreviewAndTheReleaseTheExactCurve) {
  ArrangementModel model;
  model.setHeld(true);
  const ArrangementTexts slow = doubleSlit("400", "1001");
  ASSERT_TRUE(model.edit(slow, U',', true));
  ASSERT_TRUE(waitUntil([&] { return model.curve() && !model.busy(); }));
  EXPECT_TRUE(model.preview());
  EXPECT_FALSE(model.settled());
  const interference::Arrangement a = curvetext::parseArrangement(slow, U',');
  const interference::ArrangementCurve approximate = field::approximateArrangementCurve(a);
  EXPECT_EQ(model.curve()->Amplitude, approximate.Amplitude);

  QSignalSpy shown(&model, &ArrangementModel::shownChanged);
  model.release();
  ASSERT_TRUE(waitUntil([&] { return model.settled(); }));
  ASSERT_EQ(shown.count(), 1);
  // The exact curve of the values previewed: the field drawn for them stays.
  EXPECT_FALSE(shown.at(0).at(0).toBool());
  const interference::ArrangementCurve exact = interference::computeArrangement(a);
  expectSameCurve(*model.curve(), exact);
  for (std::size_t i = 0; i < exact.Amplitude.size(); ++i) {
    ASSERT_NEAR(approximate.Amplitude[i], exact.Amplitude[i], 1e-9 * exact.GraphHeight) << i;
  }
}

TEST(ArrangementModelTest, NewestValuesWinAndNoOlderCurveFollowsThem) {
  ArrangementModel model;
  QSignalSpy shown(&model, &ArrangementModel::shownChanged);
  ASSERT_TRUE(model.edit(doubleSlit("100"), U',', false));
  ASSERT_TRUE(model.edit(doubleSlit("7"), U',', false));
  ASSERT_TRUE(waitUntil([&] { return model.settled(); }));
  EXPECT_EQ(model.arrangement()->SourcesPerSlit, 7);
  QTest::qWait(20);
  EXPECT_EQ(model.arrangement()->SourcesPerSlit, 7);
}

TEST(ArrangementModelTest, ValuesThatCannotBeComputedAreSaidAndChangeNothingShown) {
  ArrangementModel model;
  ASSERT_TRUE(model.edit(doubleSlit("3"), U',', false));
  ASSERT_TRUE(waitUntil([&] { return model.settled(); }));
  const interference::ArrangementCurve before = *model.curve();
  QSignalSpy messages(&model, &ArrangementModel::statusMessage);

  struct Case {
    ArrangementTexts texts;
    const char* message;
  };
  ArrangementTexts noSlit = doubleSlit("3");
  noSlit.slitCount = "0";
  ArrangementTexts letter = doubleSlit("3");
  letter.slitCount = "x";
  ArrangementTexts point = doubleSlit("3");
  point.waveLength = "0.0005";
  const Case cases[] = {
      {noSlit, "Die Anzahl der Spalte muss mindestens 1 sein, nicht 0."},
      {letter, "'x' ist kein gültiger Integerwert."},
      {point, "'0.0005' ist kein gültiger Gleitkommawert."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    messages.clear();
    EXPECT_FALSE(model.edit(c.texts, U',', false));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.at(0).at(0).toString(), QString::fromUtf8(c.message));
    EXPECT_EQ(model.texts(), c.texts);
    EXPECT_EQ(model.curve()->Amplitude, before.Amplitude);
  }

  // A computation that fails: said, and the curve shown stays.
  ArrangementTexts zero = doubleSlit("3");
  zero.waveLength = "0";
  messages.clear();
  ASSERT_TRUE(model.edit(zero, U',', false));
  ASSERT_TRUE(waitUntil([&] { return messages.count() > 0 && !model.busy(); }));
  EXPECT_EQ(messages.at(0).at(0).toString(), QStringLiteral("Gleitkommadivision durch Null."));
  EXPECT_EQ(model.curve()->Amplitude, before.Amplitude);
}

// White light of a grating in mm: each line's first order where its
// wavelength puts it, violet inside red; the model settles only with it.
TEST(ArrangementModelTest, WhiteLightFollowsTheCurveShownAndSpreadsTheOrders) {
  experiment::ExperimentModel owner;
  ArrangementModel& model = owner.arrangement();
  ArrangementTexts grating = texts("8", "0,0005", "1000", "0,002", "5");
  grating.pointCount = "161";
  owner.setUnit(1e6);
  owner.setWhiteLight(true);
  ASSERT_TRUE(model.edit(grating, U',', false));
  ASSERT_TRUE(waitUntil([&] { return model.settled(); }));
  ASSERT_NE(model.whiteLight(), nullptr);
  const field::ArrangementWhiteLight& white = *model.whiteLight();
  ASSERT_EQ(white.intensity.size(), static_cast<std::size_t>(field::kWhiteLightLines));
  ASSERT_EQ(white.total.size(), 161u);
  // The first order of a line at x = D tan(asin(lambda / g)), beyond the axis' maximum.
  const auto firstOrder = [&](std::size_t line) {
    const std::vector<double>& intensity = white.intensity[line];
    return std::max_element(intensity.begin() + 81 + 20, intensity.end()) - intensity.begin();
  };
  const double step = 5;
  const auto expected = [&](double nm) { return 80 + 1000 * std::tan(std::asin(nm * 1e-6 / 0.002)) / step; };
  EXPECT_NEAR(static_cast<double>(firstOrder(0)), expected(400), 1.0);
  EXPECT_NEAR(static_cast<double>(firstOrder(30)), expected(700), 1.0);
  EXPECT_EQ(*std::max_element(white.total.begin(), white.total.end()), 1.0);

  owner.setWhiteLight(false);
  EXPECT_EQ(model.whiteLight(), nullptr);
  EXPECT_TRUE(model.settled());
}

}  // namespace
