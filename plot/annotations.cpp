#include "plot/annotations.hpp"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "analysis/analysis.hpp"
#include "plot/curve.hpp"

namespace plot {

namespace {

// The white inside of the plot, within the 3-pixel outline.
const QRect kInside(PlotLeft + 2, PlotTop + 2, PlotWidth - 4, PlotHeight - 4);

constexpr int kTickHeight = 10;
constexpr int kSampleWidth = 18;
constexpr int kPadding = 4;
constexpr int kLegendTextWidth = 240;

QFont annotationFont(bool bold = false) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(11);
  font.setBold(bold);
  return font;
}

QString inputsText(const InputTexts& texts) {
  QString text;
  for (const QString& field : texts) {
    if (!text.isEmpty()) text += QStringLiteral(" / ");
    text += QString(field).replace(u'\n', u' ').replace(u'\r', u' ');
  }
  return text;
}

enum class Sample { None, Line, Dashed, Tick };

struct BoxLine {
  QString text;
  QRgb colour;
  Sample sample;
  bool bold;
};

std::vector<BoxLine> boxLines(const InputTexts& texts, const PlotLayers& layers,
                              const interference::TWaveInput& input) {
  std::vector<BoxLine> lines;
  if (layers.intensity) lines.push_back({QStringLiteral("Intensität"), 0xFF000000u, Sample::None, true});
  if (!layers.kept.empty()) {
    lines.push_back({inputsText(texts), 0xFF000000u, Sample::Line, false});
    for (auto kept = layers.kept.rbegin(); kept != layers.kept.rend(); ++kept) {
      lines.push_back({inputsText(kept->inputs), kept->colour, Sample::Line, false});
    }
  }
  if (layers.gratingMarkers) {
    lines.push_back({QStringLiteral("Gitterformel"), ExactMaximumColour, Sample::Line, false});
    lines.push_back({QStringLiteral("Kleinwinkelnäherung"), SmallAngleColour, Sample::Dashed, false});
    if (!analysis::envelopeMinima(input).empty()) {
      lines.push_back({QStringLiteral("Spaltminima"), EnvelopeMinimumColour, Sample::Tick, false});
    }
  }
  return lines;
}

bool hasSample(const std::vector<BoxLine>& lines) {
  for (const BoxLine& line : lines) {
    if (line.sample != Sample::None) return true;
  }
  return false;
}

QString elided(const BoxLine& line) {
  return QFontMetrics(annotationFont(line.bold)).elidedText(line.text, Qt::ElideRight, kLegendTextWidth);
}

QRect boxFor(const std::vector<BoxLine>& lines) {
  if (lines.empty()) return {};
  const int lineHeight = QFontMetrics(annotationFont(true)).height();
  int textWidth = 0;
  for (const BoxLine& line : lines) {
    textWidth = std::max(textWidth, QFontMetrics(annotationFont(line.bold)).horizontalAdvance(elided(line)));
  }
  const int width = 2 * kPadding + (hasSample(lines) ? kSampleWidth + kPadding : 0) + textWidth;
  const int height = 2 * kPadding + lineHeight * static_cast<int>(lines.size());
  return {kInside.right() - 2 - width + 1, kInside.top() + 2, width, height};
}

void drawBox(QPainter& painter, const std::vector<BoxLine>& lines) {
  const QRect box = boxFor(lines);
  if (box.isEmpty()) return;
  painter.setPen(QColor(0xFFB0B0B0u));
  painter.setBrush(QColor(255, 255, 255, 230));
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  const int lineHeight = QFontMetrics(annotationFont(true)).height();
  const bool samples = hasSample(lines);
  int y = box.top() + kPadding;
  for (const BoxLine& line : lines) {
    const QColor colour = QColor::fromRgba(line.colour);
    int x = box.left() + kPadding;
    if (samples) {
      const int middle = y + lineHeight / 2;
      QPen pen(colour, line.sample == Sample::Tick ? 3 : 1);
      if (line.sample == Sample::Dashed) pen.setDashPattern({3, 3});
      painter.setPen(pen);
      if (line.sample == Sample::Tick) {
        painter.drawLine(x + kSampleWidth / 2, middle - 4, x + kSampleWidth / 2, middle + 4);
      } else if (line.sample != Sample::None) {
        painter.drawLine(x, middle, x + kSampleWidth - 1, middle);
      }
      x += kSampleWidth + kPadding;
    }
    painter.setPen(colour);
    painter.setFont(annotationFont(line.bold));
    painter.drawText(QRect(x, y, box.right() - x, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, elided(line));
    y += lineHeight;
  }
}

// A kept curve by the pixel rules of the current one, in its colour, inside the
// outline only: its point 0 may lie far off, and only the current curve's line
// runs over the window.
void drawKept(Canvas& canvas, const interference::TInterferenceCurve& curve, QRgb colour) {
  const auto rows = curveRows(curve);
  const int s = canvas.scale();
  Canvas scratch(PlotLeft + PlotWidth, PlotTop + PlotHeight, s);
  scratch.MoveToEx(PlotLeft, rows[0]);
  for (int k = 1; k < interference::PointCount; ++k) scratch.LineTo(PlotLeft + k, rows[k]);
  QImage& target = canvas.image();
  const QRgb premultiplied = qPremultiply(colour);
  // In device pixels.
  const int bottom = std::min((kInside.bottom() + 1) * s, target.height());
  const int right = std::min((kInside.right() + 1) * s, target.width());
  for (int y = kInside.top() * s; y < bottom; ++y) {
    const auto* source = reinterpret_cast<const QRgb*>(scratch.image().constScanLine(y));
    auto* row = reinterpret_cast<QRgb*>(target.scanLine(y));
    for (int x = kInside.left() * s; x < right; ++x) {
      if (qAlpha(source[x]) != 0) row[x] = premultiplied;
    }
  }
}

struct Marker {
  int column;
  int order;
};

std::vector<Marker> markersAt(const std::vector<analysis::GratingMaximum>& maxima, double screenStep, bool exact) {
  std::vector<Marker> markers;
  for (const analysis::GratingMaximum& maximum : maxima) {
    if (const auto column = columnOf(exact ? maximum.exact : maximum.smallAngle, screenStep)) {
      markers.push_back({*column, maximum.order});
    }
  }
  return markers;
}

std::vector<Marker> minimumMarkers(const interference::TWaveInput& input) {
  std::vector<Marker> markers;
  for (const analysis::EnvelopeMinimum& minimum : analysis::envelopeMinima(input)) {
    if (const auto column = columnOf(minimum.position, input.ScreenStep)) markers.push_back({*column, minimum.order});
  }
  return markers;
}

void drawMarkerLines(QPainter& painter, const std::vector<Marker>& exact, const std::vector<Marker>& smallAngle,
                     const std::vector<Marker>& minima) {
  QPen dashed(QColor::fromRgba(SmallAngleColour), 1);
  dashed.setDashPattern({3, 3});
  painter.setPen(dashed);
  for (const Marker& marker : smallAngle) painter.drawLine(marker.column, kInside.top(), marker.column, kInside.bottom());
  painter.setPen(QPen(QColor::fromRgba(ExactMaximumColour), 1));
  for (const Marker& marker : exact) painter.drawLine(marker.column, kInside.top(), marker.column, kInside.bottom());
  painter.setPen(QPen(QColor::fromRgba(EnvelopeMinimumColour), 1));
  for (const Marker& marker : minima) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int x = std::clamp(marker.column + dx, kInside.left(), kInside.right());
      painter.drawLine(x, kInside.bottom() - kTickHeight + 1, x, kInside.bottom());
    }
  }
}

// Labels left to right on one row; one that would run into the previous label
// is left out, so dense orders stay readable.
void drawLabels(QPainter& painter, const std::vector<Marker>& markers, QRgb colour, int top, const QString& prefix) {
  const QFontMetrics metrics(annotationFont());
  painter.setFont(annotationFont());
  painter.setPen(QColor::fromRgba(colour));
  int freeFrom = kInside.left();
  for (const Marker& marker : markers) {
    const QString text = prefix + QString::number(marker.order);
    const int width = metrics.horizontalAdvance(text);
    int left = marker.column + 3;
    if (left + width > kInside.right()) left = marker.column - 2 - width;
    if (left < freeFrom) continue;
    painter.drawText(QRect(left, top, width, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    freeFrom = left + width + 4;
  }
}

}  // namespace

void PlotLayers::keep(const InputTexts& inputs, const interference::TInterferenceCurve& curve) {
  QRgb colour = KeptColours[kept.size() % KeptColours.size()];
  if (kept.size() == MaxKeptCurves) {
    colour = kept.front().colour;
    kept.erase(kept.begin());
  }
  kept.push_back({inputs, curve, colour});
}

std::optional<int> columnOf(double x, double screenStep) {
  if (!(screenStep > 0)) return std::nullopt;
  const double point = std::round(x / screenStep);
  if (!(point >= 0 && point <= interference::PointCount - 1)) return std::nullopt;
  return PlotLeft + static_cast<int>(point);
}

QRect annotationBox(const InputTexts& texts, const PlotLayers& layers, const interference::TWaveInput& input) {
  return boxFor(boxLines(texts, layers, input));
}

void drawPlot(Canvas& canvas, const interference::TWaveInput& input, const InputTexts& texts,
              const interference::TInterferenceCurve& curve, const PlotLayers& layers) {
  drawPlotFrame(canvas);
  if (layers.none()) {
    drawCurve(canvas, curve);
    return;
  }
  curveRows(curve);  // the amplitude view's failure, whichever view is drawn
  const auto view = [&layers](const interference::TInterferenceCurve& shown) {
    return layers.intensity ? analysis::intensityCurve(shown) : shown;
  };
  for (const KeptCurve& kept : layers.kept) drawKept(canvas, view(kept.curve), kept.colour);

  std::vector<Marker> exact;
  std::vector<Marker> smallAngle;
  std::vector<Marker> minima;
  if (layers.gratingMarkers) {
    const std::vector<analysis::GratingMaximum> maxima = analysis::gratingMaxima(input);
    exact = markersAt(maxima, input.ScreenStep, true);
    smallAngle = markersAt(maxima, input.ScreenStep, false);
    minima = minimumMarkers(input);
  }
  {
    QPainter painter(&canvas.image());
    drawMarkerLines(painter, exact, smallAngle, minima);
  }
  drawCurve(canvas, view(curve));

  QPainter painter(&canvas.image());
  const int lineHeight = QFontMetrics(annotationFont()).height();
  drawLabels(painter, exact, ExactMaximumColour, kInside.top() + 1, QStringLiteral("m="));
  drawLabels(painter, smallAngle, SmallAngleColour, kInside.top() + 1 + lineHeight, QStringLiteral("m="));
  drawLabels(painter, minima, EnvelopeMinimumColour, kInside.bottom() - kTickHeight - lineHeight, QString());
  drawBox(painter, boxLines(texts, layers, input));
}

}  // namespace plot
