#include "plot/annotations.hpp"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "analysis/analysis.hpp"
#include "numbertext/numbertext.hpp"
#include "numbertext/utf8.hpp"
#include "plot/curve.hpp"

namespace plot {

namespace {

// The white inside of the plot, within the 3-pixel outline.
const QRect kInside(PlotLeft + 2, PlotTop + 2, PlotWidth - 4, PlotHeight - 4);

constexpr int kTickHeight = 10;
constexpr int kSampleWidth = 18;
constexpr int kPadding = 4;
constexpr int kLegendTextWidth = 240;
const QVector<qreal> kDashed = {3, 3};
const QVector<qreal> kDashDot = {6, 2, 1, 2};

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

enum class Sample { None, Line, Dashed, DashDot, Tick };

struct BoxLine {
  QString text;
  QRgb colour;
  Sample sample;
  bool bold;
};

// A slit has no principal maximum beside the straight-through one, so the
// ticks are the minima of its diffraction; a grating's lie between its
// principal maxima, where N d sin(alpha) = m lambda with m no multiple of N.
QString minimaName(const interference::TWaveInput& input) {
  return analysis::gratingMaxima(input).size() <= 1 ? QStringLiteral("Spaltminima")
                                                    : QStringLiteral("Minima zwischen den Hauptmaxima");
}

// A text broken at blanks into lines no wider than the legend's text column.
QStringList wrapped(const QString& text) {
  const QFontMetrics metrics(annotationFont());
  QStringList lines;
  QString line;
  for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
    const QString longer = line.isEmpty() ? word : line + u' ' + word;
    if (!line.isEmpty() && metrics.horizontalAdvance(longer) > kLegendTextWidth) {
      lines << line;
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.isEmpty()) lines << line;
  return lines;
}

std::vector<BoxLine> boxLines(const InputTexts& texts, const plotlayers::PlotLayers& layers,
                              const interference::TWaveInput& input, const interference::TInterferenceCurve& curve) {
  std::vector<BoxLine> lines;
  const std::string note = analysis::sourceCountNote(input.SourceCount);
  if (!note.empty()) lines.push_back({QString::fromStdString(note), kHintColour, Sample::None, true});
  if (layers.intensity) lines.push_back({QStringLiteral("Intensität"), 0xFF000000u, Sample::None, true});
  if (!layers.kept.empty()) {
    lines.push_back({inputsText(texts), 0xFF000000u, Sample::Line, false});
    for (auto kept = layers.kept.rbegin(); kept != layers.kept.rend(); ++kept) {
      lines.push_back({inputsText(kept->inputs), kKeptColours[kept->slot], Sample::Line, false});
    }
  }
  if (layers.gratingMarkers) {
    lines.push_back({QStringLiteral("Gitterformel"), kExactMaximumColour, Sample::Line, false});
    lines.push_back({QStringLiteral("Kleinwinkelnäherung"), kSmallAngleColour, Sample::Dashed, false});
    if (!analysis::pathDifferenceMaxima(input).empty()) {
      lines.push_back({QStringLiteral("Gangunterschied m·λ (exakt)"), kPathDifferenceColour, Sample::DashDot, false});
    }
    if (!analysis::envelopeMinima(input).empty()) {
      lines.push_back({minimaName(input), kEnvelopeMinimumColour, Sample::Tick, false});
    }
    // Numbers as the window shows them.
    const std::string separator = numbertext::utf8::encode(numbertext::systemDecimalSeparator());
    for (const analysis::FarFieldHint& hint : analysis::farFieldHints(input, curve)) {
      for (const QString& line : wrapped(QString::fromStdString(analysis::hintText(hint, separator)))) {
        lines.push_back({line, kHintColour, Sample::None, false});
      }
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

QSize boxSize(const std::vector<BoxLine>& lines) {
  if (lines.empty()) return {};
  const int lineHeight = QFontMetrics(annotationFont(true)).height();
  int textWidth = 0;
  for (const BoxLine& line : lines) {
    textWidth = std::max(textWidth, QFontMetrics(annotationFont(line.bold)).horizontalAdvance(elided(line)));
  }
  const int width = 2 * kPadding + (hasSample(lines) ? kSampleWidth + kPadding : 0) + textWidth;
  return {width, 2 * kPadding + lineHeight * static_cast<int>(lines.size())};
}

void drawBox(QPainter& painter, const std::vector<BoxLine>& lines, const QRect& box) {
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
      if (line.sample == Sample::Dashed) pen.setDashPattern(kDashed);
      if (line.sample == Sample::DashDot) pen.setDashPattern(kDashDot);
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

std::vector<Marker> pathDifferenceMarkers(const interference::TWaveInput& input) {
  std::vector<Marker> markers;
  for (const analysis::PathDifferenceMaximum& maximum : analysis::pathDifferenceMaxima(input)) {
    if (const auto column = columnOf(maximum.position, input.ScreenStep)) markers.push_back({*column, maximum.order});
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

// Ticks closer than this stay one pixel wide, so neighbours do not merge into a band.
constexpr int kWideTickSpacing = 6;

bool narrowTicks(const std::vector<Marker>& minima) {
  for (std::size_t i = 1; i < minima.size(); ++i) {
    if (minima[i].column - minima[i - 1].column < kWideTickSpacing) return true;
  }
  return false;
}

void drawMarkerLines(QPainter& painter, const std::vector<Marker>& exact, const std::vector<Marker>& smallAngle,
                     const std::vector<Marker>& pathDifference, const std::vector<Marker>& minima) {
  QPen dashed(QColor::fromRgba(kSmallAngleColour), 1);
  dashed.setDashPattern(kDashed);
  painter.setPen(dashed);
  for (const Marker& marker : smallAngle) painter.drawLine(marker.column, kInside.top(), marker.column, kInside.bottom());
  QPen dashDot(QColor::fromRgba(kPathDifferenceColour), 1);
  dashDot.setDashPattern(kDashDot);
  painter.setPen(dashDot);
  for (const Marker& marker : pathDifference) {
    painter.drawLine(marker.column, kInside.top(), marker.column, kInside.bottom());
  }
  painter.setPen(QPen(QColor::fromRgba(kExactMaximumColour), 1));
  for (const Marker& marker : exact) painter.drawLine(marker.column, kInside.top(), marker.column, kInside.bottom());
  painter.setPen(QPen(QColor::fromRgba(kEnvelopeMinimumColour), 1));
  const int halfWidth = narrowTicks(minima) ? 0 : 1;
  for (const Marker& marker : minima) {
    for (int dx = -halfWidth; dx <= halfWidth; ++dx) {
      const int x = std::clamp(marker.column + dx, kInside.left(), kInside.right());
      painter.drawLine(x, kInside.bottom() - kTickHeight + 1, x, kInside.bottom());
    }
  }
}

struct Label {
  QRect rect;
  QString text;
  QRgb colour;
};

// Where a marker's label goes on a row: right of its line, or left of it at
// the plot's right edge.
QRect labelRect(const Marker& marker, const QString& text, int top) {
  const QFontMetrics metrics(annotationFont());
  const int width = metrics.horizontalAdvance(text);
  int left = marker.column + 3;
  if (left + width > kInside.right()) left = marker.column - 2 - width;
  return {left, top, width, metrics.height()};
}

constexpr int kLabelGap = 4;

// The "m=" labels of one kind of marker, left to right on the first of its
// rows; one that would run into its left neighbour there drops to the second
// row, and only one that fits on neither is left out. Returns the rows used.
int placeStaggered(std::vector<Label>& labels, const std::vector<Marker>& markers, QRgb colour, int firstRow) {
  const int lineHeight = QFontMetrics(annotationFont()).height();
  int freeFrom[2] = {kInside.left(), kInside.left()};
  int used = 0;
  for (const Marker& marker : markers) {
    const QString text = QStringLiteral("m=") + QString::number(marker.order);
    for (int row = 0; row < 2; ++row) {
      const QRect rect = labelRect(marker, text, kInside.top() + 1 + (firstRow + row) * lineHeight);
      if (rect.left() < freeFrom[row]) continue;
      labels.push_back({rect, text, colour});
      freeFrom[row] = rect.right() + 1 + kLabelGap;
      used = std::max(used, row + 1);
      break;
    }
  }
  return used;
}

// 1, 2, 5, 10, 20, 50, 100, ...
long long nextStride(long long stride) {
  long long decade = 1;
  while (decade * 10 <= stride) decade *= 10;
  return stride / decade == 2 ? stride / 2 * 5 : stride * 2;
}

// The ticks' order numbers along the bottom: every one where they fit, else
// only the orders divisible by 2, 5, 10, 20, 50, ..., the first step at which
// no two labels touch; so the numbers that stand keep a regular rhythm.
void placeThinned(std::vector<Label>& labels, const std::vector<Marker>& markers, QRgb colour) {
  const int top = kInside.bottom() - kTickHeight - QFontMetrics(annotationFont()).height();
  // Beyond the largest order nothing is left to collide, so this ends.
  for (long long stride = 1;; stride = nextStride(stride)) {
    std::vector<Label> row;
    int freeFrom = kInside.left();
    bool fits = true;
    for (const Marker& marker : markers) {
      if (marker.order % stride != 0) continue;
      const QString text = QString::number(marker.order);
      const QRect rect = labelRect(marker, text, top);
      if (rect.left() < freeFrom) {
        fits = false;
        break;
      }
      row.push_back({rect, text, colour});
      freeFrom = rect.right() + 1 + kLabelGap;
    }
    if (fits) {
      labels.insert(labels.end(), row.begin(), row.end());
      return;
    }
  }
}

void drawLabels(QPainter& painter, const std::vector<Label>& labels) {
  painter.setFont(annotationFont());
  for (const Label& label : labels) {
    painter.setPen(QColor::fromRgba(label.colour));
    painter.drawText(label.rect, Qt::AlignLeft | Qt::AlignVCenter, label.text);
  }
}

// How much a box hides: the pixels of the current curve's line inside it, half
// of those of each kept curve, and twice every pixel of a label or a tick,
// which say what the lines are.
int coverage(const QRect& box, const std::vector<std::array<std::int32_t, interference::PointCount>>& rows,
             const std::vector<QRect>& marks) {
  int covered = 0;
  for (std::size_t curve = 0; curve < rows.size(); ++curve) {
    int pixels = 0;
    for (int k = 1; k < interference::PointCount; ++k) {
      const int x = PlotLeft + k;
      if (x < box.left() || x > box.right()) continue;
      const int top = std::max(std::min(rows[curve][k - 1], rows[curve][k]), box.top());
      const int bottom = std::min(std::max(rows[curve][k - 1], rows[curve][k]), box.bottom());
      pixels += std::max(0, bottom - top + 1);
    }
    covered += curve == 0 ? pixels : pixels / 2;
  }
  for (const QRect& mark : marks) {
    const QRect overlap = box.intersected(mark);
    covered += 2 * overlap.width() * overlap.height();
  }
  return covered;
}

// Everything drawn beside the curves, placed.
struct Layout {
  std::vector<Marker> exact;
  std::vector<Marker> smallAngle;
  std::vector<Marker> pathDifference;
  std::vector<Marker> minima;
  std::vector<Label> labels;
  std::vector<BoxLine> lines;
  QRect box;
};

// The legend goes to the corner where it hides least, at the top also just
// below the marker labels; the top right corner wins a tie.
QRect legendBox(const std::vector<BoxLine>& lines, const interference::TInterferenceCurve& curve,
                const plotlayers::PlotLayers& layers, const Layout& layout) {
  const QSize size = boxSize(lines);
  if (size.isEmpty()) return {};
  std::vector<std::array<std::int32_t, interference::PointCount>> rows;
  const auto view = [&layers](const interference::TInterferenceCurve& shown) {
    return layers.intensity ? analysis::intensityCurve(shown) : shown;
  };
  rows.push_back(curveRows(view(curve)));
  for (const plotlayers::KeptCurve& kept : layers.kept) rows.push_back(curveRows(view(kept.curve)));
  std::vector<QRect> marks;
  int belowLabels = kInside.top() + 2;
  for (const Label& label : layout.labels) {
    marks.push_back(label.rect);
    if (label.rect.top() < kInside.center().y()) belowLabels = std::max(belowLabels, label.rect.bottom() + 3);
  }
  for (const Marker& tick : layout.minima) {
    marks.push_back(QRect(tick.column - 1, kInside.bottom() - kTickHeight + 1, 3, kTickHeight));
  }
  const int left = kInside.left() + 2;
  const int right = kInside.right() - 2 - size.width() + 1;
  const int top = kInside.top() + 2;
  const int bottom = kInside.bottom() - 2 - size.height() + 1;
  const QRect corners[] = {QRect(QPoint(right, top), size),         QRect(QPoint(left, top), size),
                           QRect(QPoint(right, belowLabels), size), QRect(QPoint(left, belowLabels), size),
                           QRect(QPoint(right, bottom), size),      QRect(QPoint(left, bottom), size)};
  const QRect* best = &corners[0];
  int least = coverage(corners[0], rows, marks);
  for (const QRect& corner : corners) {
    if (corner.bottom() > kInside.bottom() - 2) continue;
    const int covered = coverage(corner, rows, marks);
    if (covered < least) {
      least = covered;
      best = &corner;
    }
  }
  return *best;
}

Layout layoutOf(const InputTexts& texts, const plotlayers::PlotLayers& layers, const interference::TWaveInput& input,
                const interference::TInterferenceCurve& curve) {
  Layout layout;
  if (layers.gratingMarkers) {
    const std::vector<analysis::GratingMaximum> maxima = analysis::gratingMaxima(input);
    layout.exact = markersAt(maxima, input.ScreenStep, true);
    layout.smallAngle = markersAt(maxima, input.ScreenStep, false);
    layout.pathDifference = pathDifferenceMarkers(input);
    layout.minima = minimumMarkers(input);
    int row = placeStaggered(layout.labels, layout.exact, kExactMaximumColour, 0);
    row += placeStaggered(layout.labels, layout.smallAngle, kSmallAngleColour, row);
    placeStaggered(layout.labels, layout.pathDifference, kPathDifferenceColour, row);
    placeThinned(layout.labels, layout.minima, kEnvelopeMinimumColour);
  }
  layout.lines = boxLines(texts, layers, input, curve);
  layout.box = legendBox(layout.lines, curve, layers, layout);
  return layout;
}

}  // namespace

std::optional<int> columnOf(double x, double screenStep) {
  if (!(screenStep > 0)) return std::nullopt;
  const double point = std::round(x / screenStep);
  if (!(point >= 0 && point <= interference::PointCount - 1)) return std::nullopt;
  return PlotLeft + static_cast<int>(point);
}

QRect annotationBox(const InputTexts& texts, const plotlayers::PlotLayers& layers,
                    const interference::TWaveInput& input, const interference::TInterferenceCurve& curve) {
  return layoutOf(texts, layers, input, curve).box;
}

QStringList legendTexts(const InputTexts& texts, const plotlayers::PlotLayers& layers,
                        const interference::TWaveInput& input, const interference::TInterferenceCurve& curve) {
  QStringList lines;
  for (const BoxLine& line : boxLines(texts, layers, input, curve)) lines << line.text;
  return lines;
}

std::vector<QRect> annotationAreas(const InputTexts& texts, const plotlayers::PlotLayers& layers,
                                   const interference::TWaveInput& input,
                                   const interference::TInterferenceCurve& curve) {
  const Layout layout = layoutOf(texts, layers, input, curve);
  std::vector<QRect> areas;
  if (!layout.box.isEmpty()) areas.push_back(layout.box);
  for (const Label& label : layout.labels) areas.push_back(label.rect);
  return areas;
}

void drawPlot(Canvas& canvas, const interference::TWaveInput& input, const InputTexts& texts,
              const interference::TInterferenceCurve& curve, const plotlayers::PlotLayers& layers) {
  drawPlotFrame(canvas);
  if (layers.none() && analysis::sourceCountNote(input.SourceCount).empty()) {
    drawCurve(canvas, curve);
    return;
  }
  curveRows(curve);  // the amplitude view's failure, whichever view is drawn
  const auto view = [&layers](const interference::TInterferenceCurve& shown) {
    return layers.intensity ? analysis::intensityCurve(shown) : shown;
  };
  const Layout layout = layoutOf(texts, layers, input, curve);
  for (const plotlayers::KeptCurve& kept : layers.kept) drawKept(canvas, view(kept.curve), kKeptColours[kept.slot]);
  {
    QPainter painter(&canvas.image());
    drawMarkerLines(painter, layout.exact, layout.smallAngle, layout.pathDifference, layout.minima);
  }
  drawCurve(canvas, view(curve));

  QPainter painter(&canvas.image());
  drawLabels(painter, layout.labels);
  drawBox(painter, layout.lines, layout.box);
}

}  // namespace plot
