#include "plot/internal/strip_stroke.hpp"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace plot::internal {

namespace {

// Points per strip: few enough that a strip's outline stays simple, enough
// that the strips' own cost (a clip and a short path each) stays small.
constexpr int kPointsPerStrip = 8;

}  // namespace

void strokeInStrips(QPainter& painter, const QPolygonF& points, const QRectF& clip) {
  const QTransform device = painter.deviceTransform();
  const bool rising = std::is_sorted(points.begin(), points.end(),
                                     [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
  if (device.type() > QTransform::TxScale || device.m11() <= 0 || !rising || points.size() <= 2 * kPointsPerStrip) {
    painter.setClipRect(clip);
    painter.drawPolyline(points);
    return;
  }
  // How far a segment's stroke reaches beyond its end points, in x: half the
  // width across a steep segment, the corner of a square cap, a miter's point.
  const QPen pen = painter.pen();
  const double width = pen.isCosmetic() ? std::max(pen.widthF(), 1.0) / device.m11() : std::max(pen.widthF(), 1.0);
  const double reach = width * (pen.joinStyle() == Qt::MiterJoin ? std::max(pen.miterLimit(), 1.0) : 1.0) + 1;

  const auto toDevice = [&](double x) { return x * device.m11() + device.dx(); };
  const auto fromDevice = [&](double column) { return (column - device.dx()) / device.m11(); };
  const qsizetype count = points.size();
  qsizetype first = 0;  // the first point of the next strip's own segments
  double left = clip.left();
  while (first < count - 1) {
    const qsizetype last = std::min(first + kPointsPerStrip, count - 1);
    // The strip ends at a whole device column; the last one at the clip.
    double right = clip.right();
    if (last < count - 1) {
      right = fromDevice(std::floor(toDevice(points[last].x())));
      if (right <= left) {
        // Narrower than a device column: joined to the next strip.
        first = last;
        continue;
      }
    }
    qsizetype from = first;
    while (from > 0 && points[from].x() > left - reach) --from;
    qsizetype to = last;
    while (to < count - 1 && points[to].x() < right + reach) ++to;
    const double clipLeft = std::max(left, clip.left());
    const double clipRight = std::min(right, clip.right());
    if (clipLeft < clipRight) {
      painter.setClipRect(QRectF(QPointF(clipLeft, clip.top()), QPointF(clipRight, clip.bottom())));
      painter.drawPolyline(points.constData() + from, static_cast<int>(to - from + 1));
    }
    left = right;
    first = last;
  }
}

}  // namespace plot::internal
