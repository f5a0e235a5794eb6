#include "plot/plot.hpp"
#include "plot/screen_picture.hpp"
#include "plot/light_colour.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/exceptions.hpp"

namespace {

using Pixel = std::pair<int, int>;

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;

std::set<Pixel> blackPixels(const QImage& image) {
  std::set<Pixel> result;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == kBlack) result.insert({x, y});
    }
  }
  return result;
}

// An unclipped reference: every pixel of the line, with the exact position
// across the major axis rounded to nearest, halves to the smaller coordinate.
std::set<Pixel> referenceLine(int x0, int y0, int x1, int y1, int width, int height) {
  std::set<Pixel> result;
  const long long dx = x1 - x0;
  const long long dy = y1 - y0;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const long long length = xMajor ? std::llabs(dx) : std::llabs(dy);
  for (long long t = 0; t < length; ++t) {
    // One correctly rounded division of small integers: exact halves stay exact.
    const auto across = [&](long long delta) {
      const double exact = static_cast<double>(t * delta) / static_cast<double>(length);
      return static_cast<long long>(std::ceil(exact - 0.5));
    };
    long long x = 0;
    long long y = 0;
    if (xMajor) {
      x = x0 + (dx > 0 ? t : -t);
      y = y0 + across(dy);
    } else {
      y = y0 + (dy > 0 ? t : -t);
      x = x0 + across(dx);
    }
    if (x >= 0 && x < width && y >= 0 && y < height) result.insert({int(x), int(y)});
  }
  return result;
}

TEST(Canvas, StartsTransparent) {
  const plot::Canvas canvas(1042, 690);
  ASSERT_EQ(canvas.image().size(), QSize(1042, 690));
  for (const QPoint p : {QPoint(0, 0), QPoint(500, 300), QPoint(1041, 689)}) {
    EXPECT_EQ(qAlpha(canvas.image().pixel(p)), 0);
  }
}

// At a pixel ratio of 2 areas and outlines cover exactly the scaled pixels,
// and a line is the device line between the scaled points, widened to blocks
// of 2 x 2: through the same points, one pixel of the coordinates wide.
TEST(Canvas, AtTwiceTheDensityAreasScaleAndLinesStepInDevicePixels) {
  plot::Canvas single(40, 30);
  plot::Canvas twice(40, 30, 2);
  ASSERT_EQ(twice.image().size(), QSize(80, 60));
  EXPECT_EQ(twice.image().devicePixelRatio(), 2);
  for (plot::Canvas* canvas : {&single, &twice}) {
    canvas->Pen.Width = 3;
    canvas->Rectangle(30, 25, 5, 4);
  }
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 80; ++x) ASSERT_EQ(twice.image().pixel(x, y), single.image().pixel(x / 2, y / 2)) << x << "," << y;
  }

  struct Line {
    int x0, y0, x1, y1;
  };
  for (const Line line : {Line{0, 0, 2, 1}, Line{3, 20, 37, 2}, Line{10, 2, 12, 28}, Line{39, 29, -50, 100}}) {
    plot::Canvas canvas(40, 30, 2);
    canvas.MoveToEx(line.x0, line.y0);
    canvas.LineTo(line.x1, line.y1);
    std::set<Pixel> expected;
    for (const auto& [x, y] : referenceLine(2 * line.x0, 2 * line.y0, 2 * line.x1, 2 * line.y1, 80, 60)) {
      for (const Pixel& block : {Pixel{x, y}, Pixel{x + 1, y}, Pixel{x, y + 1}, Pixel{x + 1, y + 1}}) {
        if (block.first < 80 && block.second < 60) expected.insert(block);
      }
    }
    EXPECT_EQ(blackPixels(canvas.image()), expected) << line.x0 << "," << line.y0 << " -> " << line.x1 << "," << line.y1;
  }
  // Half steps: (0,0) -> (2,1) climbs at device column 2; the doubled picture
  // of the line's 1x pixels (0,0) and (1,0) would stay on device rows 0 and 1.
  plot::Canvas canvas(4, 2, 2);
  canvas.MoveToEx(0, 0);
  canvas.LineTo(2, 1);
  EXPECT_EQ(canvas.image().pixel(2, 2), kBlack);
  EXPECT_EQ(canvas.image().pixel(0, 2), 0u);
}

TEST(Canvas, PlotFrameCentresTheWidePenOnTheOutline) {
  plot::Canvas canvas(1042, 690);
  plot::drawPlotFrame(canvas);
  const QImage& image = canvas.image();
  for (int x = 77; x <= 722; ++x) {
    for (int y = 117; y <= 522; ++y) {
      const bool outside = x < 79 || x > 720 || y < 119 || y > 520;
      const bool outline = !outside && (x <= 81 || x >= 718 || y <= 121 || y >= 518);
      const QRgb expected = outside ? 0u : outline ? kBlack : kWhite;
      ASSERT_EQ(image.pixel(x, y), expected) << "at " << x << "," << y;
    }
  }
  EXPECT_EQ(canvas.Pen.Width, 3);
}

TEST(Canvas, RectanglePenWidthsAndCornerOrder) {
  struct Row {
    std::string name;
    int penWidth;
    int left, top, right, bottom;
    std::set<Pixel> black;
  };
  const std::vector<Row> rows = {
      // Width 1: the outline is the figure's own border, right and bottom excluded.
      {"pen 1", 1, 1, 1, 4, 4, {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}},
      {"pen 0 acts as 1, corners swapped", 0, 4, 4, 1, 1,
       {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}},
      {"empty figure", 3, 2, 2, 2, 6, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    plot::Canvas canvas(6, 6);
    canvas.Pen.Width = row.penWidth;
    canvas.Rectangle(row.left, row.top, row.right, row.bottom);
    EXPECT_EQ(blackPixels(canvas.image()), row.black);
    if (!row.black.empty()) {
      EXPECT_EQ(canvas.image().pixel(2, 2), kWhite);
    }
  }
}

TEST(Canvas, LinesLeaveOutTheEndAndRoundHalvesToTheSmallerCoordinate) {
  struct Row {
    std::string name;
    int x0, y0, x1, y1;
    std::set<Pixel> black;
  };
  const std::vector<Row> rows = {
      {"horizontal", 0, 0, 3, 0, {{0, 0}, {1, 0}, {2, 0}}},
      {"vertical upwards", 2, 4, 2, 1, {{2, 4}, {2, 3}, {2, 2}}},
      {"diagonal is x-major", 0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
      {"half at x = 2", 0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
      {"half at x = 2, reversed", 4, 1, 0, 0, {{4, 1}, {3, 1}, {2, 0}, {1, 0}}},
      {"half going up", 0, 3, 4, 2, {{0, 3}, {1, 3}, {2, 2}, {3, 2}}},
      {"y-major half", 0, 0, 1, 4, {{0, 0}, {0, 1}, {0, 2}, {1, 3}}},
      {"zero length", 3, 3, 3, 3, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    plot::Canvas canvas(6, 6);
    canvas.MoveToEx(row.x0, row.y0);
    canvas.LineTo(row.x1, row.y1);
    EXPECT_EQ(blackPixels(canvas.image()), row.black);
  }
}

// Clipping cuts a line where the image ends and must not move a single pixel
// of the part that remains.
TEST(Canvas, ClippedLinesMatchTheUnclippedReference) {
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> coordinate(-60, 90);
  for (int i = 0; i < 3000; ++i) {
    const int x0 = coordinate(random), y0 = coordinate(random);
    const int x1 = coordinate(random), y1 = coordinate(random);
    SCOPED_TRACE(std::to_string(x0) + "," + std::to_string(y0) + " -> " + std::to_string(x1) +
                 "," + std::to_string(y1));
    plot::Canvas canvas(31, 23);
    canvas.MoveToEx(x0, y0);
    canvas.LineTo(x1, y1);
    ASSERT_EQ(blackPixels(canvas.image()), referenceLine(x0, y0, x1, y1, 31, 23));
  }
}

TEST(Canvas, LinesFromThe32BitExtremesDrawOnlyTheirVisiblePart) {
  plot::Canvas canvas(20, 20);
  canvas.MoveToEx(5, INT_MIN);
  canvas.LineTo(5, 10);
  std::set<Pixel> expected;
  for (int y = 0; y < 10; ++y) expected.insert({5, y});
  EXPECT_EQ(blackPixels(canvas.image()), expected);

  // Nearly vertical across the whole 32-bit range: the column changes exactly
  // halfway, far off the image, so only column 1 is visible.
  plot::Canvas steep(20, 20);
  steep.MoveToEx(0, INT_MIN);
  steep.LineTo(1, INT_MAX);
  expected.clear();
  for (int y = 0; y < 20; ++y) expected.insert({1, y});
  EXPECT_EQ(blackPixels(steep.image()), expected);

  plot::Canvas flat(20, 20);
  flat.MoveToEx(INT_MAX, 3);
  flat.LineTo(INT_MIN, 3);
  expected.clear();
  for (int x = 0; x < 20; ++x) expected.insert({x, 3});
  EXPECT_EQ(blackPixels(flat.image()), expected);
}

TEST(Canvas, ResizingKeepsTheDrawingInsideBothSizes) {
  plot::Canvas canvas(10, 10);
  canvas.MoveToEx(0, 9);
  canvas.LineTo(9, 9);
  canvas.MoveToEx(0, 5);
  canvas.LineTo(9, 5);
  ASSERT_TRUE(canvas.resize(12, 8));
  ASSERT_EQ(canvas.image().size(), QSize(12, 8));
  EXPECT_EQ(canvas.image().pixel(8, 5), kBlack);
  EXPECT_EQ(qAlpha(canvas.image().pixel(11, 5)), 0);
  ASSERT_TRUE(canvas.resize(12, 10));
  EXPECT_EQ(canvas.image().pixel(8, 5), kBlack);
  EXPECT_EQ(qAlpha(canvas.image().pixel(8, 9)), 0);  // dropped by the shrink
}

interference::TInterferenceCurve curveWithHeights(double first, double rest) {
  interference::TInterferenceCurve curve{};
  curve.Height.fill(rest);
  curve.Height[0] = first;
  return curve;
}

TEST(DrawCurve, PolylineStartsAtTheTopLeftCorner) {
  interference::TInterferenceCurve curve{};
  for (int k = 0; k < interference::PointCount; ++k) curve.Height[k] = (k * 7) % 399;
  curve.Height[1] = 2.5;  // ties to even: row 518
  curve.Height[2] = 3.5;  // row 516
  plot::Canvas canvas(1042, 690);
  plot::drawCurve(canvas, curve);
  const QImage& image = canvas.image();
  EXPECT_EQ(canvas.Pen.Width, 1);
  for (int y = 120; y < 520; ++y) ASSERT_EQ(image.pixel(80, y), kBlack) << y;
  EXPECT_EQ(image.pixel(81, 518), kBlack);
  EXPECT_EQ(image.pixel(82, 516), kBlack);
  EXPECT_EQ(image.pixel(81, 517), kBlack);
  EXPECT_EQ(qAlpha(image.pixel(81, 519)), 0);
  for (int k = 3; k < interference::PointCount - 1; ++k) {
    ASSERT_EQ(image.pixel(80 + k, 520 - (k * 7) % 399), kBlack) << k;
  }
  for (int y = 0; y < image.height(); ++y) {
    ASSERT_EQ(qAlpha(image.pixel(79, y)), 0) << y;
    ASSERT_EQ(qAlpha(image.pixel(719, y)), 0) << y;
  }
}

TEST(DrawCurve, HeightsBeyond32BitsWrapAround) {
  plot::Canvas canvas(1042, 690);
  plot::drawCurve(canvas, curveWithHeights(4294967296.0 + 10, 100));
  const QImage& image = canvas.image();
  EXPECT_EQ(image.pixel(80, 509), kBlack);
  EXPECT_EQ(image.pixel(80, 510), kBlack);  // the next segment starts there
  EXPECT_EQ(qAlpha(image.pixel(80, 511)), 0);
  EXPECT_EQ(image.pixel(81, 420), kBlack);

  // The point 0 of two sources half a wavelength apart lies about 1.7e10
  // pixels up: it wraps to some row, and the line to it is clipped at once.
  plot::Canvas huge(1042, 690);
  plot::drawCurve(huge, curveWithHeights(17179869184.0 * 1.0000003, 398));
  EXPECT_EQ(huge.image().pixel(300, 122), kBlack);
}

TEST(DrawCurve, HeightOutsideInt64FailsBeforeDrawing) {
  for (const double first : {0x1p63, -0x1p64, std::nan("")}) {
    SCOPED_TRACE(first);
    plot::Canvas canvas(1042, 690);
    plot::drawPlotFrame(canvas);
    const QImage before = canvas.image();
    EXPECT_THROW(plot::drawCurve(canvas, curveWithHeights(first, 10)), platform::EInvalidOp);
    EXPECT_EQ(canvas.image(), before);
  }
}

}  // namespace

TEST(Spectrum, WavelengthsHaveTheirHuesAndOnlyVisibleOnesAColour) {
  EXPECT_EQ(plot::wavelengthColour(440), QColor(0, 0, 255));
  EXPECT_EQ(plot::wavelengthColour(510), QColor(0, 255, 0));
  EXPECT_EQ(plot::wavelengthColour(580), QColor(255, 255, 0));
  EXPECT_EQ(plot::wavelengthColour(650), QColor(255, 0, 0));
  // The main points between: cyan, orange, the ends at 30 %.
  EXPECT_EQ(plot::wavelengthColour(490), QColor(0, 255, 255));
  EXPECT_EQ(plot::wavelengthColour(600), QColor(255, 190, 0));
  EXPECT_EQ(plot::wavelengthColour(700), QColor(255, 0, 0));
  EXPECT_EQ(plot::wavelengthColour(380), QColor(97, 0, 97));
  EXPECT_EQ(plot::wavelengthColour(780), QColor(97, 0, 0));
  // Dimmed towards the ends, where the eye sees little.
  EXPECT_LT(plot::wavelengthColour(770)->red(), 255);
  EXPECT_GT(plot::wavelengthColour(380)->blue(), 0);
  EXPECT_FALSE(plot::wavelengthColour(379.9));
  EXPECT_FALSE(plot::wavelengthColour(780.1));
  const interference::TInterferenceCurve curve = interference::ComputeCurve({4, 0.25, 100, 1, 0.125});
  const QImage tinted = plot::tintedScreenPicture(curve, 100, 4, QColor(0, 255, 0));
  const QImage grey = plot::screenPicture(curve, 100, 4);
  for (int c = 0; c < 100; ++c) {
    EXPECT_EQ(tinted.pixel(c, 2), qRgb(0, qGreen(grey.pixel(c, 2)), 0)) << c;
  }
}

// White light: equal intensities of all lines are grey or white, the short
// waves alone blue, the long ones red; the picture is exposed for its colours,
// at most 8 times, and white stays white.
TEST(Spectrum, WhiteLightMixesItsLinesSoThatWhiteStaysWhite) {
  field::WhiteLight light;
  light.intensity.assign(field::kWhiteLightLines, {});
  const auto fill = [&light](double value) {
    for (auto& line : light.intensity) line.fill(value);
  };
  const auto set = [&light](int point, double from, double to, double value) {
    for (int k = 0; k < field::kWhiteLightLines; ++k) {
      const double nm = field::whiteLightNanometres(k);
      light.intensity[k][point] = nm >= from && nm <= to ? value : 0;
    }
  };
  fill(1);
  for (const QRgb colour : plot::whiteLightColours(light)) ASSERT_EQ(colour, qRgb(255, 255, 255));
  fill(0.5);
  for (const QRgb colour : plot::whiteLightColours(light)) ASSERT_EQ(colour, qRgb(255, 255, 255));

  fill(1);
  set(1, 400, 700, 0.1);
  set(2, 400, 470, 1);
  set(3, 630, 700, 1);
  set(4, 400, 700, 0);
  auto colours = plot::whiteLightColours(light);
  EXPECT_EQ(colours[0], qRgb(255, 255, 255));
  EXPECT_EQ(qRed(colours[1]), qGreen(colours[1]));
  EXPECT_EQ(qRed(colours[1]), qBlue(colours[1]));
  EXPECT_LT(qRed(colours[1]), 200);
  EXPECT_LT(3 * qRed(colours[2]), qBlue(colours[2]));
  EXPECT_LT(2 * qGreen(colours[2]), qBlue(colours[2]));
  EXPECT_EQ(qBlue(colours[3]), 0);
  EXPECT_GT(qRed(colours[3]), 3 * qGreen(colours[3]));
  EXPECT_EQ(std::max(qBlue(colours[2]), qRed(colours[3])), 255);
  EXPECT_EQ(colours[4], qRgb(0, 0, 0));

  // A faint colour beside white is brightened 8 times, no more.
  fill(1);
  set(2, 630, 700, 0.01);
  colours = plot::whiteLightColours(light);
  EXPECT_EQ(colours[1], qRgb(255, 255, 255));
  EXPECT_GT(qRed(colours[2]), 0);
  EXPECT_LT(qRed(colours[2]), 60);

  const QImage picture = plot::whiteScreenPicture(light, 50, 3);
  EXPECT_EQ(picture.size(), QSize(50, 3));
  EXPECT_EQ(picture.pixel(0, 2), qRgb(255, 255, 255));
}
