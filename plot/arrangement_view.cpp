/*
 * Paints an arrangement's curve with its scales, theory marks, chosen point and preview note in
 * floating-point coordinates. The plot rectangle is derived from the whole area and the text size,
 * and a pointer position maps back to the drawn point only when the same rectangle is used. Scale
 * ticks and theory marks are placed by their x value, while the curve and the chosen point are
 * placed by index, so the two agree where the positions are evenly spaced. Later steps paint over
 * earlier ones, which is why the marks come before the curve and the note comes last.
 */
#include "plot/arrangement_view.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "analysis/arrangement_markers.hpp"

namespace plot {

namespace {

// A step of 1, 2 or 5 times a power of ten giving about `count` ticks over `span`.
double niceStep(double span, double count) {
  // Span must be positive for the logarithm. The step is rounded up, so ticks don't get denser
  // than asked: span 7 and count 10 give raw 0.7 and power 0.1, where 0.1, 0.2 and 0.5 are all too
  // small and the result is 1.
  const double raw = span / std::max(count, 1.0);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (factor * power >= raw) return factor * power;
  }
  return 10 * power;
}

QString tickText(double value, QChar separator) {
  // Adding up tick steps can leave a tiny remainder where 0 is meant, which would otherwise be
  // printed with an exponent.
  if (std::fabs(value) < 1e-12) value = 0;
  return QString::number(value, 'g', 6).replace(u'.', separator);
}

}  // namespace

// The text sizes must match the pixel sizes set in paintArrangementView, as the margins hold its
// labels. At 12 the margins are 60 left, 32.4 above, 10 right and 36.8 below.
QRectF arrangementFrame(const QRectF& area, bool thick) {
  const double text = thick ? 18 : 12;
  return area.adjusted(2.5 * text + 30, 2.2 * text + 6, -10, -2.4 * text - 8);
}

// Inverse of the index-to-column mapping used for the curve: with 61 points, a quarter of the way
// across gives point 15. Positions beside the frame yield the first or last point.
int arrangementPointAt(const QRectF& frame, double x, int points) {
  if (points < 2 || frame.width() <= 0) return 0;
  const double u = (x - frame.left()) / frame.width();
  return std::clamp(static_cast<int>(std::lround(u * (points - 1))), 0, points - 1);
}

void paintArrangementView(QPainter& painter, const QRectF& area, const ArrangementViewScene& scene) {
  const QRectF frame = arrangementFrame(area, scene.thick);
  const interference::ArrangementCurve& curve = scene.curve;
  const int points = static_cast<int>(curve.Amplitude.size());
  // Leaves before the painter is touched, so not even the white background is painted; it also
  // ensures two points for the divisions by points - 1.
  if (frame.width() < 20 || frame.height() < 20 || points < 2) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  QFont font = painter.font();
  font.setPixelSize(scene.thick ? 18 : 12);
  font.setBold(scene.thick);
  painter.setFont(font);
  const QFontMetricsF metrics(font);
  const double line = scene.thick ? 3 : 1;
  painter.fillRect(area, Qt::white);

  const double from = curve.X.front();
  const double to = curve.X.back();
  const double span = to - from;
  // A span of 0 puts every position in the middle instead of dividing by it.
  const auto columnOfX = [&](double x) { return frame.left() + (span != 0 ? (x - from) / span : 0.5) * frame.width(); };
  const auto columnOf = [&](int i) { return frame.left() + static_cast<double>(i) / (points - 1) * frame.width(); };
  const auto value = [&](int i) {
    const auto at = static_cast<std::size_t>(i);
    return scene.intensity ? curve.Intensity[at] : curve.Amplitude[at] / curve.GraphHeight;
  };
  // Values may rise 5 percent above the frame before they are capped; the clip set for the curve
  // cuts off what sticks out.
  const auto row = [&](double v) { return frame.bottom() - std::clamp(v, 0.0, 1.05) * frame.height(); };

  // The length scale below.
  painter.setPen(QPen(Qt::black, line));
  if (span > 0 && std::isfinite(span)) {
    // The tick count comes from the width of a seven-digit label plus a gap, which keeps
    // neighbouring labels apart.
    const double tick = niceStep(span, frame.width() / (metrics.horizontalAdvance(QStringLiteral("0000000")) + 8));
    // Starts at the first multiple of the step inside the range, so from -3.2 with step 1 begins
    // at -3 and passes through 0. The small allowance keeps a last tick that rounding has pushed
    // just past the end.
    for (double x = std::ceil(from / tick) * tick; x <= to + span * 1e-12; x += tick) {
      const double at = columnOfX(x);
      painter.drawLine(QPointF(at, frame.bottom()), QPointF(at, frame.bottom() + 5));
      const QString text = tickText(x, scene.decimalSeparator);
      const double w = metrics.horizontalAdvance(text);
      painter.drawText(
          QPointF(std::clamp(at - w / 2, area.left(), area.right() - w), frame.bottom() + 6 + metrics.ascent()), text);
    }
  }
  const QString xName = scene.unit.isEmpty() ? QStringLiteral("x") : QStringLiteral("x in ") + scene.unit;
  painter.drawText(QPointF(frame.right() - metrics.horizontalAdvance(xName), area.bottom() - metrics.descent()), xName);
  const QString topText = scene.intensity
                              ? QStringLiteral("1")
                              : QString::number(curve.GraphHeight, 'g', 4).replace(u'.', scene.decimalSeparator);
  for (const auto& [v, text] : {std::pair{0.0, QStringLiteral("0")}, std::pair{1.0, topText}}) {
    const double at = row(v);
    painter.drawLine(QPointF(frame.left() - 5, at), QPointF(frame.left(), at));
    painter.drawText(QPointF(frame.left() - 8 - metrics.horizontalAdvance(text), at + metrics.ascent() / 2), text);
  }
  const QString yName = scene.intensity ? QStringLiteral("Intensität") : QStringLiteral("Amplitude");
  painter.save();
  // The origin lies half the text's length below the centre because the rotated text runs upwards
  // from it.
  painter.translate(area.left() + metrics.ascent() + 2, frame.center().y() + metrics.horizontalAdvance(yName) / 2);
  painter.rotate(-90);
  painter.drawText(QPointF(0, 0), yName);
  painter.restore();

  // The theory's marks under the curve.
  if (scene.markers) {
    painter.save();
    painter.setClipRect(area);
    painter.setPen(QPen(QColor(150, 150, 150), line, Qt::DotLine));
    for (const analysis::EnvelopeZero& zero : analysis::envelopeZeros(scene.arrangement, from, to)) {
      const double at = columnOfX(zero.position);
      painter.drawLine(QPointF(at, frame.top()), QPointF(at, frame.bottom()));
    }
    // The orders above the frame; a missing one says so inside it, on a
    // line of its own, so that the word is never crowded out by the orders.
    double free = area.left();
    // Order labels and missing-order words keep separate right ends, so neither displaces the
    // other. Both rely on the maxima coming from left to right.
    double freeInside = frame.left();
    const QColor missingColour(200, 100, 0);
    for (const analysis::SlitMaximum& maximum : analysis::slitMaxima(scene.arrangement, from, to)) {
      const double at = columnOfX(maximum.position);
      painter.setPen(QPen(maximum.missing ? missingColour : QColor(0, 70, 200), line, Qt::DashLine));
      painter.drawLine(QPointF(at, frame.top()), QPointF(at, frame.bottom()));
      const QString text = QStringLiteral("m = %1").arg(maximum.order);
      const double w = metrics.horizontalAdvance(text);
      const double left = std::clamp(at - w / 2, area.left(), area.right() - w);
      // Labels that would run into the one before are left out, their lines kept.
      if (left >= free) {
        painter.drawText(QPointF(left, frame.top() - 6), text);
        free = left + w + metrics.horizontalAdvance(u' ');
      }
      if (!maximum.missing) continue;
      // The sign is dropped, so orders -2 and 2 carry the same word.
      const QString word = QStringLiteral("%1. Ordnung fehlt").arg(std::abs(maximum.order));
      const double wordWidth = metrics.horizontalAdvance(word) + 6;
      const double wordLeft = std::clamp(at - wordWidth / 2, frame.left() + 1, frame.right() - wordWidth - 1);
      // Only the word is left out here; the line and, where it fitted, the order label are already
      // drawn.
      if (wordLeft < freeInside) continue;
      const QRectF box(wordLeft, frame.top() + 3, wordWidth, metrics.height() + 2);
      painter.fillRect(box, QColor(255, 255, 255, 230));
      painter.setPen(missingColour);
      painter.drawText(box, Qt::AlignCenter, word);
      freeInside = box.right() + metrics.horizontalAdvance(u' ');
    }
    painter.restore();
  }

  painter.setPen(QPen(Qt::black, line));
  // Without this a brush set by the caller would fill the rectangle and hide the marks.
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(frame);
  // Guards the division in the amplitude view, but skips curve and chosen point in the intensity
  // view too.
  if (curve.GraphHeight > 0 && std::isfinite(curve.GraphHeight)) {
    painter.save();
    // Widened by the line width so that strokes along the top and bottom edges are not cut in
    // half.
    painter.setClipRect(frame.adjusted(-line, -line, line, line));
    QPolygonF polyline;
    polyline.reserve(points);
    for (int i = 0; i < points; ++i) polyline.append(QPointF(columnOf(i), row(value(i))));
    painter.setPen(QPen(QColor(0, 0, 0), scene.thick ? 3 : 1.5));
    painter.drawPolyline(polyline);
    // An index outside the points, such as -1, means no point is marked.
    if (scene.chosen >= 0 && scene.chosen < points) {
      const double at = columnOf(scene.chosen);
      painter.setPen(QPen(QColor(200, 0, 0), line, Qt::DashLine));
      painter.drawLine(QPointF(at, frame.top()), QPointF(at, frame.bottom()));
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(200, 0, 0));
      painter.drawEllipse(QPointF(at, row(value(scene.chosen))), 2 + line, 2 + line);
    }
    painter.restore();
  }
  if (scene.preview) {
    const QString text = QStringLiteral("Vorschau – die genaue Kurve folgt");
    const double w = metrics.horizontalAdvance(text);
    const QRectF box(frame.right() - w - 12, frame.top() + 4, w + 8, metrics.height() + 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawRect(box);
    painter.setPen(QColor(170, 90, 0));
    painter.drawText(box, Qt::AlignCenter, text);
  }
  painter.restore();
}

}  // namespace plot
