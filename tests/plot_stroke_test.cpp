/*
 * Draws one dense zigzag twice for each case, through strokeInStrips and as a single clipped
 * drawPolyline, and requires identical images. Both drawings share image setup, transform and pen,
 * so a differing pixel comes from the stroking path alone.
 */
#include "plot/internal/strip_stroke.hpp"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

namespace {

// A curve of narrow peaks, one point about every pixel, as 100 sources give.
QPolygonF peaks() {
  QPolygonF points;
  for (int k = 0; k < 639; ++k) points.append(QPointF(40.25 + k * 0.8, 150 - 120 * std::fabs(std::sin(k * 2.9))));
  return points;
}

struct Case {
  const char* name;
  double devicePixelRatio;
  QPen pen;
  QTransform transform;
};

QImage stroked(const Case& c, bool strips) {
  // Sized in device pixels: ratio 1.25 gives 750 x 250, while the painter still works in 600 x 200
  // units.
  QImage image(QSize(600, 200) * c.devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(c.devicePixelRatio);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setTransform(c.transform);
  painter.setPen(c.pen);
  // The right edge, 548.2, falls before the last point at 40.25 + 638 * 0.8 = 550.65, so the clip
  // really cuts the curve.
  const QRectF clip(38.5, 20.3, 509.7, 140.6);
  if (strips) {
    plot::internal::strokeInStrips(painter, peaks(), clip);
  } else {
    painter.setClipRect(clip);
    painter.drawPolyline(peaks());
  }
  return image;
}

// The strips must neither leave a seam nor paint a pixel twice where they meet.
TEST(StrokeInStrips, PaintsThePixelsOfOneStroke) {
  QPen projector(QColor(0, 0, 160), 3);
  QPen miter(QColor(0, 60, 200), 2);
  miter.setJoinStyle(Qt::MiterJoin);
  const Case cases[] = {
      {"1.5 px, ratio 1", 1, QPen(QColor(0, 60, 200), 1.5), {}},
      {"1.5 px, ratio 2", 2, QPen(QColor(0, 60, 200), 1.5), {}},
      {"1.5 px, ratio 1.25", 1.25, QPen(QColor(0, 60, 200), 1.5), {}},
      {"3 px, ratio 1", 1, projector, {}},
      {"miter join, scaled and moved", 1, miter, QTransform::fromScale(0.9, 1.1).translate(3.3, -2)},
      {"rotated: one stroke", 1, QPen(Qt::black, 1.5), QTransform().rotate(3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage expected = stroked(c, false);
    const QImage actual = stroked(c, true);
    // Stops here on a size mismatch, as the loop reads both images by the expected size.
    ASSERT_EQ(actual.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y) {
      // Each unequal pixel adds 1; there is no colour tolerance.
      for (int x = 0; x < expected.width(); ++x) differing += actual.pixel(x, y) != expected.pixel(x, y);
    }
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
