#include "worksheet/worksheet.hpp"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>

#include "platform/exceptions.hpp"
#include "worksheet/internal/svg_file.hpp"

namespace worksheet {

namespace {

constexpr double kHeadingSize = 16;
constexpr double kTextSize = 11;
constexpr double kLegendRow = 16;
constexpr double kTextRow = 14;
constexpr double kGap = 8;
constexpr double kLegendSample = 26;
// White around the figure, so a picture pasted into a document does not
// start at its very edge.
constexpr double kMargin = 14;
constexpr double kInnerWidth = kFigureSize.width() - 2 * kMargin;
constexpr double kInnerHeight = kFigureSize.height() - 2 * kMargin;

QFont font(double size, bool bold = false) {
  QFont result(QStringLiteral("Arial"));
  result.setPixelSize(static_cast<int>(size));
  result.setBold(bold);
  return result;
}

// The legend's entries placed in rows across the figure's width.
struct PlacedEntry {
  const LegendEntry* entry;
  QPointF at;
};

std::vector<PlacedEntry> placeLegend(const std::vector<LegendEntry>& legend, double top) {
  const QFontMetricsF metrics(font(kTextSize));
  std::vector<PlacedEntry> placed;
  double x = 0;
  double y = top;
  for (const LegendEntry& entry : legend) {
    const double width = kLegendSample + 6 + metrics.horizontalAdvance(entry.text) + 18;
    if (x > 0 && x + width > kInnerWidth) {
      x = 0;
      y += kLegendRow;
    }
    placed.push_back({&entry, QPointF(x, y)});
    x += width;
  }
  return placed;
}

double legendHeight(const std::vector<LegendEntry>& legend) {
  if (legend.empty()) return 0;
  return placeLegend(legend, 0).back().at.y() + kLegendRow;
}

// The caption in two columns, filled downwards.
int captionRows(const QStringList& caption) { return static_cast<int>((caption.size() + 1) / 2); }

void paintLegend(QPainter& painter, const std::vector<LegendEntry>& legend, double top) {
  painter.setFont(font(kTextSize));
  const QFontMetricsF metrics(painter.font());
  for (const PlacedEntry& placed : placeLegend(legend, top)) {
    const double middle = placed.at.y() + kLegendRow / 2;
    painter.setPen(QPen(placed.entry->colour, 2, placed.entry->style));
    painter.drawLine(QPointF(placed.at.x(), middle), QPointF(placed.at.x() + kLegendSample, middle));
    painter.setPen(Qt::black);
    painter.drawText(QPointF(placed.at.x() + kLegendSample + 6, middle + metrics.ascent() / 2 - 1),
                     placed.entry->text);
  }
}

}  // namespace

void paintFigure(QPainter& painter, const QRectF& target, const Figure& figure) {
  painter.save();
  const double scale = std::min(target.width() / kFigureSize.width(), target.height() / kFigureSize.height());
  painter.translate(target.center().x() - kFigureSize.width() * scale / 2,
                    target.center().y() - kFigureSize.height() * scale / 2);
  painter.scale(scale, scale);
  painter.translate(kMargin, kMargin);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);

  painter.setPen(Qt::black);
  painter.setFont(font(kHeadingSize, true));
  painter.drawText(QPointF(0, QFontMetricsF(painter.font()).ascent()), figure.heading);

  // The texts below take what they need; the view has the rest.
  const double texts = legendHeight(figure.legend) + kTextRow * figure.notes.size() + kGap +
                       kTextRow * captionRows(figure.caption);
  const double viewTop = kHeadingSize + kGap;
  const QRectF view(0, viewTop, kInnerWidth, kInnerHeight - viewTop - texts - kGap);
  if (figure.view && view.height() > 0) {
    painter.save();
    painter.setFont(font(kTextSize));
    painter.setClipRect(view);
    figure.view(painter, view);
    painter.restore();
  }

  double y = view.bottom() + kGap;
  paintLegend(painter, figure.legend, y);
  y += legendHeight(figure.legend);
  painter.setFont(font(kTextSize));
  const QFontMetricsF metrics(painter.font());
  painter.setPen(Qt::black);
  for (const QString& note : figure.notes) {
    painter.drawText(QPointF(0, y + metrics.ascent()),
                     metrics.elidedText(note, Qt::ElideRight, kInnerWidth));
    y += kTextRow;
  }
  y += kGap;
  const int rows = captionRows(figure.caption);
  const double column = kInnerWidth / 2;
  for (int i = 0; i < figure.caption.size(); ++i) {
    const QPointF at((i / rows) * column, y + (i % rows) * kTextRow + metrics.ascent());
    painter.drawText(at, metrics.elidedText(figure.caption[i], Qt::ElideRight, column - kGap));
  }
  painter.restore();
}

std::optional<Format> formatOfName(std::string_view name) {
  const auto endsWith = [name](std::string_view suffix) {
    if (name.size() < suffix.size()) return false;
    return std::equal(suffix.begin(), suffix.end(), name.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? static_cast<char>(b - 'A' + 'a') : b); });
  };
  if (endsWith(".pdf")) return Format::Pdf;
  if (endsWith(".svg")) return Format::Svg;
  if (endsWith(".png")) return Format::Png;
  return std::nullopt;
}

QImage figureImage(const Figure& figure, int dotsPerInch) {
  const double pixelsPerPoint = dotsPerInch / 72.0;
  QImage image(static_cast<int>(std::lround(kFigureSize.width() * pixelsPerPoint)),
               static_cast<int>(std::lround(kFigureSize.height() * pixelsPerPoint)), QImage::Format_RGB32);
  if (image.isNull()) return image;
  image.fill(Qt::white);
  const int dotsPerMetre = static_cast<int>(std::lround(dotsPerInch / 0.0254));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  QPainter painter(&image);
  paintFigure(painter, QRectF(QPointF(0, 0), image.size()), figure);
  return image;
}

QByteArray fileBytes(const Figure& figure, Format format, int dotsPerInch) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  switch (format) {
    case Format::Pdf: {
      QPdfWriter writer(&buffer);
      writer.setTitle(figure.heading);
      writer.setCreator(QStringLiteral("kreiswellen"));
      writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 15, 15, 15),
                                       QPageLayout::Millimeter));
      QPainter painter;
      if (!painter.begin(&writer)) throw platform::Exception("Das PDF-Dokument kann nicht angelegt werden");
      paintFigure(painter, QRectF(QPointF(0, 0), writer.pageLayout().paintRectPixels(writer.resolution()).size()),
                  figure);
      painter.end();
      break;
    }
    case Format::Svg:
      internal::writeSvg(figure, buffer);
      break;
    case Format::Png: {
      const QImage image = figureImage(figure, std::clamp(dotsPerInch, kLowestDotsPerInch, kHighestDotsPerInch));
      if (image.isNull()) throw platform::Exception("Für das Bild reicht der Speicher nicht");
      image.save(&buffer, "PNG");
      break;
    }
  }
  return bytes;
}

}  // namespace worksheet
