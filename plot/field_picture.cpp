#include "plot/field_picture.hpp"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "numbertext/numbertext.hpp"

namespace plot {

namespace {

// Room around what the first framing must show, in pixels.
constexpr double kMarginPixels = 18;

// Distance from the axis to the outermost source. The sources of one half sit at 0.5, 1.5, 2.5 ...
// spacings, so with three per half and a spacing of 2 the last one is at 2.5 * 2 = 5.
double sourceExtent(const interference::TWaveInput& input) {
  return (static_cast<double>(interference::sourcesPerHalf(input.SourceCount)) - 0.5) * std::abs(input.SourceSpacing);
}

// How far from the axis the sources reach.
double sourceExtent(const FieldScene& scene) {
  if (!scene.arrangement) return sourceExtent(scene.input);
  const interference::Arrangement& a = *scene.arrangement;
  return (a.SlitCount - 1) * std::abs(a.SlitSpacing) / 2 + std::abs(a.SlitWidth) / 2;
}

// The marked stretch of the screen: the row's samples 0 .. graphWidth, an
// arrangement's points X_0 .. X_(P-1).
std::pair<double, double> stretchOf(const FieldScene& scene) {
  if (!scene.arrangement) return {0, scene.graphWidth};
  const interference::Arrangement& a = *scene.arrangement;
  const double half = (a.PointCount - 1) * a.ScreenStep / 2;
  return {std::min(a.ScreenCentre - half, a.ScreenCentre + half), std::max(a.ScreenCentre - half, a.ScreenCentre + half)};
}

double screenDistance(const FieldScene& scene) {
  return scene.arrangement ? scene.arrangement->ScreenDistance : scene.input.ScreenDistance;
}

double waveLength(const FieldScene& scene) {
  return scene.arrangement ? scene.arrangement->WaveLength : scene.input.WaveLength;
}

// Colour stops, interpolated linearly: from black through purple and red to
// pale yellow, so the nodal lines are the darkest and the bands bright.
constexpr std::array<QRgb, 5> kAmplitudeStops = {0xFF000004, 0xFF51127C, 0xFFB73779, 0xFFFC8961, 0xFFFCFDBF};
// Troughs blue, rest white, crests red.
constexpr std::array<QRgb, 3> kElongationStops = {0xFF2166AC, 0xFFF7F7F7, 0xFFB2182B};

template <std::size_t N>
QRgb interpolate(const std::array<QRgb, N>& stops, double t) {
  t = std::clamp(t, 0.0, 1.0) * (N - 1);
  // Capping k at N - 2 keeps stops[k + 1] inside the array at t = 1, where f becomes 1 and yields
  // the last stop. With five stops, t = 0.6 becomes 2.4: k = 2 and f = 0.4, which is 40 percent of
  // the way from the third stop to the fourth.
  const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(t), N - 2);
  const double f = t - static_cast<double>(k);
  const auto mix = [f](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * f)); };
  return qRgb(mix(qRed(stops[k]), qRed(stops[k + 1])), mix(qGreen(stops[k]), qGreen(stops[k + 1])),
              mix(qBlue(stops[k]), qBlue(stops[k + 1])));
}

constexpr int kTableSize = 512;

template <std::size_t N>
std::array<QRgb, kTableSize> table(const std::array<QRgb, N>& stops) {
  std::array<QRgb, kTableSize> colours{};
  // Dividing by kTableSize - 1 puts the first and last stop exactly at entries 0 and 511;
  // tableIndex multiplies by the same number and must change with it.
  for (int k = 0; k < kTableSize; ++k) colours[k] = interpolate(stops, k / double(kTableSize - 1));
  return colours;
}

const std::array<QRgb, kTableSize>& amplitudeColours() {
  static const auto colours = table(kAmplitudeStops);
  return colours;
}

const std::array<QRgb, kTableSize>& elongationColours() {
  static const auto colours = table(kElongationStops);
  return colours;
}

// The snapshot in the colour of light: black at a trough, the colour at a crest.
std::array<QRgb, kTableSize> lightColours(const QColor& light) {
  return table(std::array<QRgb, 2>{0xFF000000, light.rgb()});
}

int tableIndex(double t) {
  // Written as a negation so that NaN lands on entry 0 too instead of reaching the cast. Between
  // the ends t is rounded to the nearest entry: 0.5 gives 255.5 + 0.5 = 256.
  if (!(t > 0)) return 0;
  if (t >= 1) return kTableSize - 1;
  return static_cast<int>(t * (kTableSize - 1) + 0.5);
}

// World to picture coordinates, kept within a range QPainter draws reliably.
struct Mapping {
  // Held by reference, so the view must outlive the mapping.
  const field::View& view;
  double px(double x) const { return clampPixel((x - view.left) / (view.right - view.left) * view.width); }
  // z grows upwards but pixel rows grow downwards, hence the distance from view.top. With top 9,
  // bottom -1 and height 400, z = 0 lands on row 360.
  double py(double z) const { return clampPixel((view.top - z) / (view.top - view.bottom) * view.height); }
  // An infinite value goes to the limit of its sign; NaN fails p > 0 and goes to -1e5.
  static double clampPixel(double p) { return std::isfinite(p) ? std::clamp(p, -1e5, 1e5) : (p > 0 ? 1e5 : -1e5); }
};

// A number of the colour scale as the plot's readout shows numbers: at most six
// significant digits, a power of ten in superscript.
QString shortNumber(double value, QChar separator) {
  return QString::fromStdString(numbertext::readoutNumber(value, separator.unicode()));
}

// Line widths and text sizes, ordinary or for a projector, where a line of
// less than 3 pixels and text under 18 pixels are lost at the back of a room.
struct Style {
  double axis, screen, stretch, outline;
  int text, legendText, legendBarWidth, legendBarHeight, labelAlpha;
};

Style styleOf(bool thick) {
  if (thick) return {3, 3, 7, 2, 18, 16, 180, 16, 235};
  return {1, 1.5, 4, 1, 12, 11, 120, 10, 160};
}

QFont legendFont(const QPainter& painter, const Style& style) {
  QFont font = painter.font();
  font.setPixelSize(style.legendText);
  if (style.legendText > 11) font.setBold(true);
  return font;
}

// The legend's place in the lower right corner.
QRect legendBox(const field::View& view, const QFontMetrics& metrics, const Style& style) {
  const int width = style.legendBarWidth + 16;
  const int height = style.legendBarHeight + 2 * metrics.height() + 12;
  return {view.width - width - 8, view.height - height - 8, width, height};
}

// The box a label with its text's baseline starting at baseLeft takes.
QRectF labelBox(const QFontMetricsF& metrics, const QPointF& baseLeft, const QString& text) {
  return {baseLeft.x() - 3, baseLeft.y() - metrics.ascent() - 2, metrics.horizontalAdvance(text) + 6,
          metrics.height() + 4};
}

// A label readable on any colour of the field: white on a dark box.
void paintLabel(QPainter& painter, const QPointF& baseLeft, const QString& text, const Style& style) {
  const QRectF box = labelBox(QFontMetricsF(painter.font()), baseLeft, text);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, style.labelAlpha));
  painter.drawRoundedRect(box, 3, 3);
  painter.setPen(Qt::white);
  painter.drawText(baseLeft, text);
}

// An arrangement's sources: a dot each where they stand 4 pixels apart or
// more, else each slit as a bar of its width, or all of them as one bar when
// the slits too lie closer; only what lies inside the picture.
void paintArrangementSources(QPainter& painter, const Mapping& map, const interference::Arrangement& a,
                             const Style& style) {
  const double pixelsPerLength = map.view.width / (map.view.right - map.view.left);
  const double y = map.py(0);
  const double slitPixels = a.SlitCount > 1 ? std::abs(a.SlitSpacing) * pixelsPerLength : 1e9;
  const double partPixels = a.SourcesPerSlit > 1 ? std::abs(a.SlitWidth) / a.SourcesPerSlit * pixelsPerLength : 1e9;
  painter.setPen(QPen(Qt::black, style.outline));
  painter.setBrush(Qt::white);
  const auto bar = [&](double from, double to) {
    painter.drawRect(QRectF(QPointF(map.px(from) - 2, y - 2), QPointF(map.px(to) + 2, y + 2)));
  };
  if (!(slitPixels >= 4)) {
    const double extent = (a.SlitCount - 1) * std::abs(a.SlitSpacing) / 2 + std::abs(a.SlitWidth) / 2;
    bar(-extent, extent);
    return;
  }
  // The slits whose centres lie within the picture, and one beyond each edge.
  const double centre0 = -(a.SlitCount - 1) * std::abs(a.SlitSpacing) / 2;
  const double spacing = std::abs(a.SlitSpacing) > 0 ? std::abs(a.SlitSpacing) : 1;
  const auto slitAt = [&](double x) { return std::clamp((x - centre0) / spacing, -1.0, double(a.SlitCount)); };
  const auto firstSlit = static_cast<std::int64_t>(std::max(0.0, std::floor(slitAt(map.view.left)) - 1));
  const auto lastSlit = static_cast<std::int64_t>(std::min<double>(a.SlitCount - 1, std::ceil(slitAt(map.view.right)) + 1));
  const double radius = std::clamp(std::min(slitPixels, partPixels) / 3, 2.0, 4.5) + style.outline - 1;
  for (std::int64_t k = firstSlit; k <= lastSlit; ++k) {
    const double centre = centre0 + static_cast<double>(k) * std::abs(a.SlitSpacing);
    if (!(partPixels >= 4)) {
      bar(centre - std::abs(a.SlitWidth) / 2, centre + std::abs(a.SlitWidth) / 2);
      continue;
    }
    const double part = std::abs(a.SlitWidth) / a.SourcesPerSlit;
    const double left = centre - std::abs(a.SlitWidth) / 2 + part / 2;
    // Only the sources inside the picture: a slit may hold a billion.
    const double firstPart = std::max(0.0, std::floor((map.view.left - left) / part) - 1);
    const double lastPart = std::min<double>(a.SourcesPerSlit - 1, std::ceil((map.view.right - left) / part) + 1);
    for (double j = firstPart; j <= lastPart; ++j) painter.drawEllipse(QPointF(map.px(left + j * part), y), radius, radius);
  }
}

void paintSources(QPainter& painter, const Mapping& map, const FieldScene& scene, const Style& style) {
  if (scene.arrangement) {
    paintArrangementSources(painter, map, *scene.arrangement, style);
    return;
  }
  const double spacing = std::abs(scene.input.SourceSpacing);
  const double spacingPixels = spacing / (map.view.right - map.view.left) * map.view.width;
  const double y = map.py(0);
  const std::int64_t perHalf = interference::sourcesPerHalf(scene.input.SourceCount);
  painter.setPen(QPen(Qt::black, style.outline));
  painter.setBrush(Qt::white);
  if (!(spacingPixels >= 4)) {
    // Closer than the dots would be: the row as one bar.
    const double extent = sourceExtent(scene.input);
    const QRectF bar(QPointF(map.px(-extent) - 2, y - 2), QPointF(map.px(extent) + 2, y + 2));
    painter.drawRect(bar);
    return;
  }
  const double radius = std::clamp(spacingPixels / 3, 2.0, 4.5) + style.outline - 1;
  // Only the sources inside the picture: the row may hold a billion.
  const double reach = std::max(std::abs(map.view.left), std::abs(map.view.right));
  const std::int64_t last = std::min<std::int64_t>(perHalf, static_cast<std::int64_t>(reach / spacing) + 2);
  for (std::int64_t k = 0; k < last; ++k) {
    const double q = (static_cast<double>(k) + 0.5) * spacing;
    for (const double x : {q, -q}) painter.drawEllipse(QPointF(map.px(x), y), radius, radius);
  }
}

void paintLegend(QPainter& painter, const field::View& view, const FieldScene& scene, FieldMode mode, double top,
                 const Style& style) {
  const bool mean = mode == FieldMode::MeanAmplitude;
  const int barWidth = style.legendBarWidth;
  const int barHeight = style.legendBarHeight;
  const QFont font = legendFont(painter, style);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  const QString caption = mean ? QStringLiteral("Amplitude") : QStringLiteral("Auslenkung");
  const QRect box = legendBox(view, metrics, style);
  if (box.left() < 0 || box.top() < 0) return;
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, std::max(170, style.labelAlpha)));
  painter.drawRoundedRect(box, 4, 4);
  const QRect bar(box.left() + 8, box.top() + 6 + metrics.height(), barWidth, barHeight);
  // lightColours returns by value, so the whole expression yields a temporary table, which the
  // const reference keeps alive to the end of the function.
  const auto& colours = mean ? amplitudeColours() : scene.light ? lightColours(*scene.light) : elongationColours();
  for (int k = 0; k < barWidth; ++k) {
    const double t = (k + 0.5) / barWidth;
    painter.setPen(QColor::fromRgb(colours[tableIndex(t)]));
    painter.drawLine(bar.left() + k, bar.top(), bar.left() + k, bar.bottom());
  }
  painter.setPen(Qt::white);
  painter.drawText(QRect(box.left() + 8, box.top() + 4, barWidth, metrics.height()), Qt::AlignLeft, caption);
  const QRect labels(bar.left(), bar.bottom() + 3, barWidth, metrics.height());
  const QString topText = shortNumber(top, scene.decimalSeparator);
  // The mean amplitude runs from 0 to top, the snapshot from -top to top with rest in the middle,
  // as paintField maps them.
  painter.drawText(labels, Qt::AlignLeft, mean ? QStringLiteral("0") : "−" + topText);
  painter.drawText(labels, Qt::AlignRight, topText);
  if (!mean) painter.drawText(labels, Qt::AlignHCenter, QStringLiteral("0"));
}

}  // namespace

field::View firstFraming(const FieldScene& scene, int width, int height) {
  const double depth = std::abs(screenDistance(scene));
  const auto [stretchLeft, stretchRight] = stretchOf(scene);
  double half = std::max({std::abs(stretchLeft), std::abs(stretchRight), sourceExtent(scene)}) * 1.1;
  if (!(half > 0)) half = std::max(depth, 10 * std::abs(waveLength(scene)));
  if (!(half > 0)) half = 1;
  const double usableHeight = std::max(1.0, height - 2 * kMarginPixels);
  double scale = width / (2 * half);
  if (depth > 0) scale = std::min(scale, usableHeight / depth);
  field::View view{-width / (2 * scale), width / (2 * scale), 0, 0, width, height};
  // The row of sources near the lower edge, or the screen when it lies below the row.
  view.bottom = std::min(0.0, screenDistance(scene)) - kMarginPixels / scale;
  view.top = view.bottom + height / scale;
  return view;
}

field::View sourceFraming(const FieldScene& scene, int width, int height) {
  const double scale = 8 / std::abs(waveLength(scene));
  field::View view{-width / (2 * scale), width / (2 * scale), 0, 0, width, height};
  view.bottom = -kMarginPixels / scale;
  view.top = view.bottom + height / scale;
  return view;
}

field::View rasterViewWithin(const field::View& view, std::int64_t maxPixels) {
  // Widened before multiplying: 50000 x 50000 is more than a 32-bit int holds.
  const std::int64_t pixels = std::int64_t{view.width} * view.height;
  if (pixels <= maxPixels) return view;
  // Both sides shrink by the root, so the product shrinks by the full ratio: four times too many
  // pixels halve each side. The edges in the plane stay as they are.
  const double shrink = std::sqrt(static_cast<double>(maxPixels) / static_cast<double>(pixels));
  field::View smaller = view;
  smaller.width = std::max(1, static_cast<int>(view.width * shrink));
  smaller.height = std::max(1, static_cast<int>(view.height * shrink));
  return smaller;
}

double pixelsPerWavelength(const field::View& view, double wavelength) {
  return std::abs(wavelength) * view.width / (view.right - view.left);
}

double scaleTop(const field::Raster& raster) {
  double top = 0;
  for (std::size_t k = 0; k < raster.re.size(); ++k) {
    top = std::max(top, raster.re[k] * raster.re[k] + raster.im[k] * raster.im[k]);
  }
  // An all-zero raster gives 1, since paintField divides by the result.
  return top > 0 ? std::sqrt(top) : 1;
}

void paintField(QImage& image, const field::Raster& raster, FieldMode mode, double phase, double top,
                const std::optional<QColor>& light) {
  const int width = raster.view.width;
  const int height = raster.view.height;
  if (image.size() != QSize(width, height) || image.format() != QImage::Format_RGB32) {
    image = QImage(width, height, QImage::Format_RGB32);
  }
  const double* re = raster.re.data();
  const double* im = raster.im.data();
  const double inverse = 1 / top;
  // The division by top is folded into cosine and sine once, so the loop over the pixels needs
  // neither a division by it nor a trigonometric call.
  const double c = std::cos(phase) * inverse;
  const double s = std::sin(phase) * inverse;
  std::array<QRgb, kTableSize> lit{};
  if (light) lit = lightColours(*light);
  const auto& colours = mode == FieldMode::MeanAmplitude ? amplitudeColours() : light ? lit : elongationColours();
  for (int j = 0; j < height; ++j) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(j));
    // With a step above 1, only samples whose row and column are multiples of step are read, and
    // each colours its whole block. For step 4, pixel i = 9, j = 6 reads column 8 of row 4. The
    // arrays are still indexed at full width.
    const std::size_t rowBase = static_cast<std::size_t>(j - j % raster.step) * width;
    for (int i = 0; i < width; ++i) {
      const std::size_t k = rowBase + static_cast<std::size_t>(i - i % raster.step);
      // Re(S * e^(-i phase)) = Sx cos(phase) + Sy sin(phase), mapped from [-1, 1] to [0, 1].
      const double t = mode == FieldMode::MeanAmplitude ? std::sqrt(re[k] * re[k] + im[k] * im[k]) * inverse
                                                        : 0.5 + 0.5 * (re[k] * c + im[k] * s);
      // In a snapshot -top gives t = 0, rest 0.5 and +top 1, so a point at rest takes entry 256,
      // next to the middle of the table.
      line[i] = colours[tableIndex(t)];
    }
  }
}

void paintFieldOverlay(QPainter& painter, const field::View& view, const FieldScene& scene, FieldMode mode,
                       double top) {
  const Mapping map{view};
  const Style style = styleOf(scene.thick);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  const double screenY = map.py(screenDistance(scene));
  const auto [stretchLeft, stretchRight] = stretchOf(scene);
  const double rowY = map.py(0);
  const double nearY = std::max(screenY, rowY);
  const double farY = std::min(screenY, rowY);

  // Beyond the screen and behind the row: computed, but not where the curve is.
  const QColor veil(150, 150, 150, 95);
  painter.fillRect(QRectF(0, 0, view.width, std::max(0.0, farY)), veil);
  painter.fillRect(QRectF(0, nearY, view.width, std::max(0.0, view.height - nearY)), veil);

  // The symmetry axis.
  QPen axisPen(QColor(255, 255, 255, scene.thick ? 255 : 200), style.axis, Qt::DashLine);
  painter.setPen(axisPen);
  painter.drawLine(QPointF(map.px(0), 0), QPointF(map.px(0), view.height));

  // The screen, with the stretch the curve samples.
  painter.setPen(QPen(QColor(235, 235, 235), style.screen));
  painter.drawLine(QPointF(0, screenY), QPointF(view.width, screenY));
  painter.setPen(QPen(QColor(40, 210, 90), style.stretch, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(QPointF(map.px(stretchLeft), screenY), QPointF(map.px(stretchRight), screenY));

  if (scene.chosenX >= 0) {
    const double x = map.px(scene.chosenX);
    const double size = scene.thick ? 1.6 : 1;
    const double tip = screenY - (scene.thick ? 4 : 2);
    QPainterPath marker;
    marker.moveTo(x, tip);
    marker.lineTo(x - 6 * size, tip - 11 * size);
    marker.lineTo(x + 6 * size, tip - 11 * size);
    marker.closeSubpath();
    painter.setPen(QPen(Qt::black, style.outline));
    painter.setBrush(QColor(0, 220, 255));
    painter.drawPath(marker);
  }

  paintSources(painter, map, scene, style);

  QFont font = painter.font();
  font.setPixelSize(style.text);
  if (scene.thick) font.setBold(true);
  painter.setFont(font);
  const double lift = style.text - 12;
  const double schirmWidth = scene.thick ? QFontMetricsF(font).horizontalAdvance(QStringLiteral("Schirm")) + 12 : 60;
  const double labelX = std::clamp(map.px(stretchRight) + 8, 4.0, view.width - schirmWidth);
  // Above the screen line, or below it when it runs along the top edge.
  if (screenY > 18 + lift && screenY < view.height) {
    paintLabel(painter, QPointF(labelX, screenY - 7), QStringLiteral("Schirm"), style);
  } else if (screenY >= 0 && screenY <= 18 + lift) {
    paintLabel(painter, QPointF(labelX, screenY + 17 + lift), QStringLiteral("Schirm"), style);
  }
  if (rowY > 18 + lift && rowY < view.height + 10) {
    // Right of the row, or left of it where the legend stands.
    const QString text = QStringLiteral("Quellen");
    const QFontMetricsF metrics(painter.font());
    const double width = metrics.horizontalAdvance(text);
    const QRectF legend = legendBox(view, QFontMetrics(legendFont(painter, style)), style);
    QPointF at(std::clamp(map.px(sourceExtent(scene)) + 12, 4.0, view.width - width - 6), rowY - 9);
    if (labelBox(metrics, at, text).intersects(legend)) {
      at.setX(std::clamp(map.px(-sourceExtent(scene)) - 12 - width, 4.0, view.width - width - 6));
    }
    paintLabel(painter, at, text, style);
  }

  paintLegend(painter, view, scene, mode, top, style);
  painter.restore();
}

QImage fieldPicture(const field::Raster& raster, const FieldScene& scene, FieldMode mode, double phase) {
  QImage image;
  const double top = scaleTop(raster);
  paintField(image, raster, mode, phase, top, scene.light);
  // The painter may only start once paintField has given the empty image its size and format.
  QPainter painter(&image);
  paintFieldOverlay(painter, raster.view, scene, mode, top);
  return image;
}

}  // namespace plot
