// The pictures of the Wellenfeld window that need no raster of their own:
// the first framing of the field and the screen picture; and the snapshot in
// the colour of light.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "plot/field_picture.hpp"
#include "plot/screen_picture.hpp"
#include "wave_input_trace.hpp"

namespace {

using interference::TWaveInput;

// Equal scale, everything the curve is about inside, the row near the lower
// edge; a close screen leaves room for the field beyond it.
TEST(FieldFraming, ShowsSourcesScreenAndSampledRangeAtEqualScale) {
  struct Row {
    TWaveInput input;
    double graphWidth;
    bool beyondTheScreen;
  };
  const Row rows[] = {
      {{4, 0.25, 100, 1, 0.125}, 80, false},
      {{2, 0.75, 1, 3.3, 0.01}, 6.4, true},
      {{20, 0.7, 20, 0.1, 0.1}, 64, true},
      {{10000, 0.25, 100, 0.01, 0.125}, 80, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(describe(row.input));
    plot::FieldScene scene;
    scene.input = row.input;
    scene.graphWidth = row.graphWidth;
    const field::View view = plot::firstFraming(scene, 640, 400);
    EXPECT_NEAR((view.right - view.left) / 640, (view.top - view.bottom) / 400, 1e-12 * (view.right - view.left));
    const double extent = (interference::sourcesPerHalf(row.input.SourceCount) - 0.5) * row.input.SourceSpacing;
    EXPECT_LT(view.left, -std::max(row.graphWidth, extent));
    EXPECT_GT(view.right, std::max(row.graphWidth, extent));
    EXPECT_LT(view.bottom, 0);
    EXPECT_GE(view.top, row.input.ScreenDistance);
    EXPECT_GT(view.bottom, -0.1 * (view.top - view.bottom));
    EXPECT_EQ(view.top > 1.5 * row.input.ScreenDistance, row.beyondTheScreen);
  }
}

// A view of more pixels than the limit is computed in fewer, larger pixels of
// the same part of the plane; one within the limit keeps its own.
TEST(FieldFraming, ARasterHasAtMostTheLimitsPixels) {
  struct Row {
    field::View view;
    std::int64_t limit;
    int width;
    int height;
  };
  const Row rows[] = {
      {{-8, 8, 0, 16, 16000, 16000}, std::int64_t{3840} * 2160, 2880, 2880},
      {{-8, 8, 0, 5, 640, 400}, std::int64_t{3840} * 2160, 640, 400},
      {{-8, 8, 0, 5, 640, 400}, 640 * 400, 640, 400},
      {{-1, 1, 0, 1000, 10, 100000}, 1000, 1, 3162},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.view.width << " x " << row.view.height << " within " << row.limit);
    const field::View raster = plot::rasterViewWithin(row.view, row.limit);
    EXPECT_EQ(raster.width, row.width);
    EXPECT_EQ(raster.height, row.height);
    EXPECT_EQ(raster.left, row.view.left);
    EXPECT_EQ(raster.right, row.view.right);
    EXPECT_EQ(raster.bottom, row.view.bottom);
    EXPECT_EQ(raster.top, row.view.top);
  }
}

TEST(ScreenPicture, MirroredStripesOfTheRelativeIntensity) {
  const TWaveInput input{2, 0.75, 1, 3.3, 0.01};
  const interference::TInterferenceCurve curve = interference::ComputeCurve(input);
  const QImage picture = plot::screenPicture(curve, 1280, 8);
  ASSERT_EQ(picture.size(), QSize(1280, 8));
  EXPECT_EQ(plot::screenSampleOfColumn(639, 1280), 0);
  EXPECT_EQ(plot::screenSampleOfColumn(640, 1280), 0);
  EXPECT_EQ(plot::screenSampleOfColumn(0, 1280), 638);
  EXPECT_EQ(plot::screenSampleOfColumn(1279, 1280), 638);
  for (int c = 0; c < 640; ++c) {
    ASSERT_EQ(picture.pixel(c, 3), picture.pixel(1279 - c, 3)) << c;
    const int k = plot::screenSampleOfColumn(c, 1280);
    const double relative = curve.Amplitude[k] / curve.GraphHeight;
    ASSERT_NEAR(qGreen(picture.pixel(c, 0)), 255 * std::min(1.0, relative * relative), 0.5) << c;
  }
  // The axis sample exceeds the graph height: full white, not more.
  EXPECT_EQ(picture.pixel(640, 0), qRgb(255, 255, 255));
}

// In the colour of light the snapshot runs from black at a trough to the
// colour at a crest, in that hue only; without, troughs are blue and crests red.
TEST(FieldPicture, TheSnapshotInTheColourOfLight) {
  const TWaveInput input{2, 0.75, 1, 3.3, 0.01};
  plot::FieldScene scene;
  scene.input = input;
  scene.graphWidth = 6.4;
  const field::Raster raster = field::computeRaster(input, plot::firstFraming(scene, 64, 40));
  const double top = plot::scaleTop(raster);
  QImage lit;
  plot::paintField(lit, raster, plot::FieldMode::Snapshot, 0.3, top, QColor(163, 255, 0));
  int darkest = 255;
  int brightest = 0;
  for (int j = 0; j < lit.height(); ++j) {
    for (int i = 0; i < lit.width(); ++i) {
      const QRgb pixel = lit.pixel(i, j);
      ASSERT_EQ(qBlue(pixel), 0);
      ASSERT_NEAR(qRed(pixel), qGreen(pixel) * 163.0 / 255, 1);
      darkest = std::min(darkest, qGreen(pixel));
      brightest = std::max(brightest, qGreen(pixel));
    }
  }
  EXPECT_LT(darkest, 40);
  EXPECT_GT(brightest, 215);
  QImage plain;
  plot::paintField(plain, raster, plot::FieldMode::Snapshot, 0.3, top);
  bool blueTrough = false;
  for (int j = 0; j < plain.height(); ++j) {
    for (int i = 0; i < plain.width(); ++i) blueTrough |= qBlue(plain.pixel(i, j)) > qRed(plain.pixel(i, j)) + 100;
  }
  EXPECT_TRUE(blueTrough);
  // The mean amplitude keeps its own scale.
  QImage mean;
  plot::paintField(mean, raster, plot::FieldMode::MeanAmplitude, 0.3, top, QColor(163, 255, 0));
  QImage meanPlain;
  plot::paintField(meanPlain, raster, plot::FieldMode::MeanAmplitude, 0.3, top);
  EXPECT_EQ(mean, meanPlain);
}

}  // namespace
