#include <QPainter>
#include <QPolygonF>
#include <cmath>

#include "analysis/analysis.hpp"
#include "plot/annotations.hpp"
#include "plot/curve_picture.hpp"
#include "worksheet/worksheet.hpp"

namespace worksheet {

namespace {

constexpr int kLast = interference::PointCount - 1;
const QColor kCurveColour(0, 60, 200);
const QColor kGreyMarks(110, 110, 110);
// Without colour the kept curves are told apart by their dashes.
constexpr Qt::PenStyle kKeptStyles[plotlayers::kMaxKeptCurves] = {Qt::DashLine, Qt::DotLine, Qt::DashDotLine};

QColor keptColour(const CurveSheet& sheet, int slot) {
  return sheet.grey ? kGreyMarks : QColor::fromRgba(plot::kKeptColours[static_cast<std::size_t>(slot)]);
}

Qt::PenStyle keptStyle(const CurveSheet& sheet, int slot) {
  return sheet.grey ? kKeptStyles[slot] : Qt::SolidLine;
}

QColor markerColour(const CurveSheet& sheet) {
  return sheet.grey ? kGreyMarks : QColor::fromRgba(plot::kExactMaximumColour);
}

QString keptName(const plotlayers::KeptCurve& kept) {
  QStringList texts;
  for (const QString& text : kept.inputs) texts << text;
  return texts.join(QStringLiteral(" / "));
}

plot::CurveViewScene sceneOf(const CurveSheet& sheet) {
  plot::CurveViewScene scene;
  scene.input = sheet.input;
  scene.curve = sheet.curve;
  scene.intensity = sheet.layers.intensity;
  scene.white = sheet.white;
  scene.unit = sheet.unit;
  scene.decimalSeparator = sheet.decimalSeparator;
  scene.grey = sheet.grey;
  return scene;
}

// A kept curve on its own scale, as the main plot draws it: its highest
// point beside the axis at the frame's top.
void paintKept(QPainter& painter, const QRectF& frame, const CurveSheet& sheet, const plotlayers::KeptCurve& kept) {
  const double height = kept.curve.GraphHeight;
  if (!(height > 0 && std::isfinite(height))) return;
  QPolygonF points;
  for (int k = 0; k <= kLast; ++k) {
    double v = kept.curve.Amplitude[static_cast<std::size_t>(k)] / height;
    if (sheet.layers.intensity) v *= v;
    points.append(QPointF(frame.left() + double(k) / kLast * frame.width(),
                          frame.bottom() - std::clamp(v, 0.0, 1.05) * frame.height()));
  }
  painter.setPen(QPen(keptColour(sheet, kept.slot), 1.5, keptStyle(sheet, kept.slot)));
  painter.drawPolyline(points);
}

// The principal maxima of the grating formula at x = D tan(alpha), labelled by order.
void paintMarkers(QPainter& painter, const QRectF& frame, const CurveSheet& sheet) {
  const double step = sheet.input.ScreenStep;
  if (!(step > 0 && std::isfinite(step))) return;
  painter.setPen(QPen(markerColour(sheet), 1.2, sheet.grey ? Qt::DashLine : Qt::SolidLine));
  const QFontMetricsF metrics(painter.font());
  double free = frame.left();
  for (const analysis::GratingMaximum& maximum : analysis::gratingMaxima(sheet.input)) {
    const double k = maximum.exact / step;
    if (!(k <= kLast)) break;
    const double at = frame.left() + k / kLast * frame.width();
    painter.drawLine(QPointF(at, frame.top()), QPointF(at, frame.bottom()));
    const QString label = QStringLiteral("m=%1").arg(maximum.order);
    // Labels that would touch the one before are left out; their lines stay.
    if (at + 3 < free) continue;
    painter.drawText(QPointF(at + 3, frame.top() + metrics.ascent() + 2), label);
    free = at + 3 + metrics.horizontalAdvance(label) + 4;
  }
}

}  // namespace

Figure curveFigure(const CurveSheet& sheet) {
  Figure figure;
  figure.heading = QString::fromUtf8(curvetext::kValuesHeading);
  figure.view = [sheet](QPainter& painter, const QRectF& area) {
    const plot::CurveViewScene scene = sceneOf(sheet);
    plot::paintCurveView(painter, area, scene);
    const QRectF frame = plot::curveFrame(area, false);
    painter.save();
    painter.setClipRect(frame);
    for (const plotlayers::KeptCurve& kept : sheet.layers.kept) paintKept(painter, frame, sheet, kept);
    if (sheet.layers.gratingMarkers) paintMarkers(painter, frame, sheet);
    painter.restore();
    // The curve in front of what the layers added.
    if (!sheet.layers.kept.empty() || sheet.layers.gratingMarkers) plot::paintCurveLine(painter, area, scene);
  };

  const bool intensity = sheet.layers.intensity || sheet.white;
  const QString count = QString::number(2 * interference::sourcesPerHalf(sheet.input.SourceCount));
  const QString what = sheet.white ? QStringLiteral("Weißes Licht 400 bis 700 nm, Intensität")
                       : intensity ? QStringLiteral("Intensität (Amplitude / Graphikhöhe)²")
                                   : QStringLiteral("Amplitude");
  figure.legend.push_back({sheet.grey || sheet.white ? QColor(Qt::black) : kCurveColour, Qt::SolidLine,
                           what + QStringLiteral(", ") + count + QStringLiteral(" Quellen")});
  for (const plotlayers::KeptCurve& kept : sheet.layers.kept) {
    figure.legend.push_back({keptColour(sheet, kept.slot), keptStyle(sheet, kept.slot), keptName(kept)});
  }
  if (sheet.layers.gratingMarkers) {
    figure.legend.push_back({markerColour(sheet), sheet.grey ? Qt::DashLine : Qt::SolidLine,
                             QStringLiteral("Hauptmaxima d·sin α = m·λ")});
  }

  if (const std::string note = analysis::sourceCountNote(sheet.input.SourceCount); !note.empty()) {
    figure.notes << QString::fromStdString(note);
  }
  // The hints speak of the formula's lines, so they come with them.
  if (sheet.layers.gratingMarkers) {
    const std::string separator = QString(sheet.decimalSeparator).toStdString();
    for (const analysis::FarFieldHint& hint : analysis::farFieldHints(sheet.input, sheet.curve)) {
      figure.notes << QString::fromStdString(analysis::hintText(hint, separator));
    }
  }
  for (const std::string& line : curvetext::describe(sheet.fields)) figure.caption << QString::fromStdString(line);
  if (!sheet.unit.isEmpty()) figure.caption << QStringLiteral("Längeneinheit: ") + sheet.unit;
  return figure;
}

}  // namespace worksheet
