/*
 * Draws an interference curve, or white light's sum over its separate lines, inside a frame with a
 * length scale below, an angle scale above and a value scale at the left. curveFrame fixes the
 * inner rectangle; curveColumn and curveRow map points and values into it for both stroking and
 * length measurement, and curvePointAt inverts the column mapping, so results agree only for the
 * same area and thick flag. paintCurveView works back to front: white ground, scales, frame,
 * curve, cursor, then the text boxes. The curve comes from paintCurveLine directly or from a layer
 * that function filled earlier. Nothing is kept between calls.
 */
#include "plot/curve_picture.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "plot/internal/strip_stroke.hpp"
#include "plot/light_colour.hpp"

namespace plot {

namespace {

// Also the number of intervals between the points: 639 points span 638 steps, so positions divide
// by this and not by the point count.
constexpr int kLast = interference::PointCount - 1;

// A step of 1, 2 or 5 times a power of ten giving about `count` ticks over `span`.
double niceStep(double span, double count) {
  // The result is never below raw, so at most about `count` steps fit. A span of 79.75 with count
  // 8 gives raw 9.97 and power 1; 1, 2 and 5 are too small, so the step is 10. The span must be
  // positive: zero would give step 0, and the tick loops that advance by it would not end.
  const double raw = span / std::max(count, 1.0);
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (factor * power >= raw) return factor * power;
  }
  return 10 * power;
}

QString tickText(double value, QChar separator) {
  if (std::fabs(value) < 1e-12) value = 0;
  // Six significant digits hide the error that repeated addition leaves in a tick:
  // 0.30000000000000004 becomes "0.3", then "0,3" with a comma as separator.
  return QString::number(value, 'g', 6).replace(u'.', separator);
}

int pixelSize(bool thick) { return thick ? 18 : 12; }

const QString kAngleName = QStringLiteral("Winkel α = arctan(x / D) in Grad");

// Each line of white light thin in its own colour, under the sum.
template <class Column, class Row>
void paintLines(QPainter& painter, const field::WhiteLight& light, const Column& column, const Row& row,
                const QRectF& clip, bool thick, bool grey) {
  painter.save();
  for (std::size_t k = 0; k < light.intensity.size(); ++k) {
    QColor colour = wavelengthColour(field::whiteLightNanometres(static_cast<int>(k))).value_or(Qt::gray);
    if (grey) colour = QColor(150, 150, 150);
    // Partly transparent, so that lines lying over each other stay visible.
    colour.setAlpha(thick ? 200 : 150);
    painter.setPen(QPen(colour, thick ? 2 : 1));
    QPolygonF points;
    points.reserve(interference::PointCount);
    for (int i = 0; i < interference::PointCount; ++i) points.append(QPointF(column(i), row(light.intensity[k][i])));
    internal::strokeInStrips(painter, points, clip);
  }
  painter.restore();
}

// Where the curve lies in its frame: the value drawn at point k (0 .. 1 at
// the frame's top; white light has no one amplitude, so its curve is always
// an intensity), and the column and row of a point and a value.
double curveValue(const CurveViewScene& scene, int k) {
  if (scene.white) return scene.white->total[static_cast<std::size_t>(k)];
  // Divides by GraphHeight, so callers first check that it is positive and finite. Squaring
  // happens after the division, which keeps the top of the scale at 1: a relative amplitude of 0.5
  // is drawn at 0.25 as an intensity.
  const double relative = scene.curve.Amplitude[static_cast<std::size_t>(k)] / scene.curve.GraphHeight;
  return scene.intensity ? relative * relative : relative;
}

// k may be fractional, since scale ticks fall between points. With the frame's left at 72 and
// width 510, point 319 lies at 72 + 0.5 * 510 = 327.
double curveColumn(const QRectF& frame, double k) { return frame.left() + k / kLast * frame.width(); }

double curveRow(const QRectF& frame, double v) { return frame.bottom() - std::clamp(v, 0.0, 1.05) * frame.height(); }

// The width of the frame, scale and cursor lines.
double scaleLineWidth(bool thick) { return thick ? 3 : 1; }

}  // namespace

QRectF curveFrame(const QRectF& area, bool thick) {
  const double line = pixelSize(thick) * 1.4;
  // Room for two text lines above (angle name, angle labels) and two below (x labels, x name),
  // with the value scale at the left. For {0, 0, 600, 300} and the 12 pixel font the frame runs
  // from 72 to 582 across and from 37.6 to 262.4 down.
  return area.adjusted(pixelSize(thick) * 6, 2 * line + 4, -pixelSize(thick) * 1.5, -2 * line - 4);
}

int curvePointAt(const QRectF& frame, double x) {
  const double k = (x - frame.left()) / frame.width() * kLast;
  // Columns outside the frame give the nearest end point: with the frame's left at 72 and width
  // 510, x = 0 yields k = -90 and so point 0.
  return std::clamp(static_cast<int>(std::lround(k)), 0, kLast);
}

void paintCurveLine(QPainter& painter, const QRectF& area, const CurveViewScene& scene) {
  const QRectF frame = curveFrame(area, scene.thick);
  const double height = scene.curve.GraphHeight;
  if (frame.width() < 20 || frame.height() < 20 || !(height > 0 && std::isfinite(height))) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  const auto column = [&](double k) { return curveColumn(frame, k); };
  const auto row = [&](double v) { return curveRow(frame, v); };
  QPolygonF points;
  points.reserve(interference::PointCount);
  for (int k = 0; k <= kLast; ++k) points.append(QPointF(column(k), row(curveValue(scene, k))));
  // The first match wins: a notice makes the curve faint even with white light or in print mode,
  // and black for those two outranks the projector's blue.
  const QColor curveColour = !scene.notice.isEmpty()   ? QColor(160, 160, 160)
                            : scene.white || scene.grey ? QColor(Qt::black)
                            : scene.thick               ? QColor(0, 0, 160)
                                                        : QColor(0, 60, 200);
  const double line = scaleLineWidth(scene.thick);
  // Widened by one line width, so that a stroke running along the frame's edge, as at a peak of
  // value 1, is not cut in half.
  const QRectF clip = frame.adjusted(-line, -line, line, line);
  // The separate lines go first, so that the sum lies on top of them.
  if (scene.white) paintLines(painter, *scene.white, column, row, clip, scene.thick, scene.grey || !scene.notice.isEmpty());
  painter.setPen(QPen(curveColour, scene.thick ? 3 : scene.white ? 2 : 1.5));
  internal::strokeInStrips(painter, points, clip);
  painter.restore();
}

double curveLineLength(const QRectF& area, const CurveViewScene& scene) {
  const QRectF frame = curveFrame(area, scene.thick);
  const double height = scene.curve.GraphHeight;
  // The same conditions as in paintCurveLine, so the length is 0 exactly where that function
  // strokes nothing.
  if (frame.width() < 20 || frame.height() < 20 || !(height > 0 && std::isfinite(height))) return 0;
  const auto length = [&](const auto& value) {
    double sum = 0;
    for (int k = 1; k <= kLast; ++k) {
      // Measured on the clamped rows that are really drawn. A flat curve adds up to the frame's
      // width, which is the least any single line can have.
      sum += std::hypot(curveColumn(frame, k) - curveColumn(frame, k - 1),
                        curveRow(frame, value(k)) - curveRow(frame, value(k - 1)));
    }
    return sum;
  };
  double total = length([&](int k) { return curveValue(scene, k); });
  if (scene.white) {
    for (const auto& line : scene.white->intensity) total += length([&](int k) { return line[k]; });
  }
  return total;
}

void paintCurveView(QPainter& painter, const QRectF& area, const CurveViewScene& scene, const QImage* layer) {
  const QRectF frame = curveFrame(area, scene.thick);
  // Returns before the background is filled, so a too small area keeps its old content. With the
  // 12 pixel font the area must be at least 110 wide and 95.2 high.
  if (frame.width() < 20 || frame.height() < 20) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  QFont font = painter.font();
  font.setPixelSize(pixelSize(scene.thick));
  font.setBold(scene.thick);
  painter.setFont(font);
  const QFontMetricsF metrics(font);
  const QColor ink = Qt::black;
  const double line = scaleLineWidth(scene.thick);
  painter.fillRect(area, Qt::white);

  const interference::TInterferenceCurve& curve = scene.curve;
  const double height = curve.GraphHeight;
  // White light has no one amplitude: its curve is always an intensity.
  const bool intensity = scene.intensity || scene.white;
  const auto value = [&](int k) { return curveValue(scene, k); };
  const auto column = [&](double k) { return curveColumn(frame, k); };
  const auto row = [&](double v) { return curveRow(frame, v); };

  // Scales along x: the length below, the angle above.
  const double step = scene.input.ScreenStep;
  painter.setPen(QPen(ink, line));
  if (step > 0 && std::isfinite(step)) {
    const double xMax = step * kLast;
    // Allows each tick the width of seven digits plus 8 pixels, so neighbouring labels of that
    // length do not touch.
    const double tick = niceStep(xMax, frame.width() / (metrics.horizontalAdvance(QStringLiteral("0000000")) + 8));
    // The tiny relative slack keeps the last tick when summed steps land just beyond the end, as
    // 0.1 + 0.1 + 0.1 does beyond 0.3.
    for (double x = 0; x <= xMax * (1 + 1e-12); x += tick) {
      const double at = column(x / step);
      painter.drawLine(QPointF(at, frame.bottom()), QPointF(at, frame.bottom() + 5));
      const QString text = tickText(x, scene.decimalSeparator);
      const double w = metrics.horizontalAdvance(text);
      painter.drawText(QPointF(std::clamp(at - w / 2, area.left(), area.right() - w), frame.bottom() + 6 + metrics.ascent()),
                       text);
    }
    const double distance = scene.input.ScreenDistance;
    if (distance > 0 && std::isfinite(distance)) {
      const double alphaMax = std::atan(xMax / distance) * 180 / std::numbers::pi;
      const double degrees = niceStep(alphaMax, frame.width() / (metrics.horizontalAdvance(QStringLiteral("00,00°")) + 16));
      // Equal steps of the angle crowd towards x = 0 (x = D tan(alpha)): a
      // label that would run into the one before it is left out, its tick kept.
      double free = area.left();
      for (double alpha = 0; alpha <= alphaMax * (1 + 1e-12); alpha += degrees) {
        // Turns the angle into a length and then into a fractional point index. With distance 100
        // and step 0.125, 5° lies at x = 8.749, index 69.99, which is column 128 in a frame from
        // 72 to 582.
        const double at = column(distance * std::tan(alpha * std::numbers::pi / 180) / step);
        painter.drawLine(QPointF(at, frame.top() - 5), QPointF(at, frame.top()));
        const QString text = tickText(alpha, scene.decimalSeparator) + u'°';
        const double w = metrics.horizontalAdvance(text);
        const double left = std::clamp(at - w / 2, area.left(), area.right() - w);
        if (left < free) continue;
        painter.drawText(QPointF(left, frame.top() - 7), text);
        free = left + w + metrics.horizontalAdvance(u' ');
      }
      painter.drawText(QPointF(frame.left(), area.top() + metrics.ascent()), kAngleName);
    }
  }
  if (scene.white) {
    // Right of the angle's name, where there is room for it.
    const QString name = QStringLiteral("Weißes Licht, 400 bis 700 nm");
    const double w = metrics.horizontalAdvance(name);
    if (frame.left() + metrics.horizontalAdvance(kAngleName) + 24 + w <= area.right()) {
      painter.drawText(QPointF(area.right() - w - 4, area.top() + metrics.ascent()), name);
    }
  }
  const QString xName = scene.unit.isEmpty() ? QStringLiteral("x") : QStringLiteral("x in ") + scene.unit;
  painter.drawText(QPointF(frame.right() - metrics.horizontalAdvance(xName), area.bottom() - metrics.descent()), xName);

  // The vertical scale: 0 and the top of the frame.
  const QString topText =
      intensity ? QStringLiteral("1") : QString::number(height, 'g', 4).replace(u'.', scene.decimalSeparator);
  for (const auto& [v, text] : {std::pair{0.0, QStringLiteral("0")}, std::pair{1.0, topText}}) {
    const double at = row(v);
    painter.drawLine(QPointF(frame.left() - 5, at), QPointF(frame.left(), at));
    // A long amplitude is shortened to the space left of the tick, so it cannot run out of the
    // area.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, frame.left() - area.left() - 8);
    painter.drawText(QPointF(frame.left() - 8 - metrics.horizontalAdvance(shown), at + metrics.ascent() / 2), shown);
  }
  const QString yName = intensity ? QStringLiteral("Intensität") : QStringLiteral("Amplitude");
  painter.save();
  // The origin moves to half the name's length below the frame's middle, because after the turn by
  // -90 degrees the text runs upwards from there.
  painter.translate(area.left() + metrics.ascent() + 2, frame.center().y() + metrics.horizontalAdvance(yName) / 2);
  painter.rotate(-90);
  painter.drawText(QPointF(0, 0), yName);
  painter.restore();

  painter.setPen(QPen(ink, line));
  // Without this, a brush set by the caller would fill the frame.
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(frame);

  // Guards the division in curveValue, which the cursor dot needs as well; otherwise the scales
  // and the empty frame remain.
  if (height > 0 && std::isfinite(height)) {
    painter.save();
    if (layer != nullptr) {
      // The layer must be transparent apart from the curve, since the scales and frame are already
      // painted beneath it.
      painter.drawImage(area, *layer);
    } else {
      paintCurveLine(painter, area, scene);
    }
    // Set after the curve, which brings its own clip; it trims the cursor dot at the frame's
    // border and ends with the restore below.
    painter.setClipRect(frame.adjusted(-line, -line, line, line));
    // The default of -1, like any index beyond the last point, shows no cursor.
    if (scene.chosen >= 0 && scene.chosen <= kLast) {
      const double at = column(scene.chosen);
      painter.setPen(QPen(QColor(200, 0, 0), line, Qt::DashLine));
      painter.drawLine(QPointF(at, frame.top()), QPointF(at, frame.bottom()));
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(200, 0, 0));
      painter.drawEllipse(QPointF(at, row(value(scene.chosen))), 2 + line, 2 + line);
    }
    painter.restore();
  }
  if (!scene.notice.isEmpty()) {
    // Over the faint curve, where it cannot be taken for a part of it.
    const QRectF room(frame.left() + frame.width() * 0.15, frame.top() + frame.height() * 0.3, frame.width() * 0.7,
                      frame.height() * 0.6);
    // Measures the wrapped text first, so that the box fits the text and not the whole room.
    const QRectF text = painter.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, scene.notice);
    painter.setPen(QPen(QColor(170, 90, 0), line));
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawRect(text.adjusted(-6, -4, 6, 4));
    painter.drawText(text, Qt::AlignCenter | Qt::TextWordWrap, scene.notice);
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
