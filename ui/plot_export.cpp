#include "ui/plot_export.hpp"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include "curvetext/value_table.hpp"
#include "platform/exceptions.hpp"

namespace ui {

namespace {

const QString kHeading = QString::fromUtf8(curvetext::kValuesHeading);

curvetext::FieldTexts fieldTexts(const experiment::DrawnPlot& drawn) {
  curvetext::FieldTexts fields;
  for (std::size_t i = 0; i < fields.inputs.size(); ++i) fields.inputs[i] = drawn.inputs[i].toStdString();
  fields.graphHeight = drawn.graphHeight.toStdString();
  fields.graphWidth = drawn.graphWidth.toStdString();
  return fields;
}

}  // namespace

QStringList describe(const experiment::DrawnPlot& drawn) {
  QStringList lines;
  for (const std::string& line : curvetext::describe(fieldTexts(drawn))) lines << QString::fromStdString(line);
  return lines;
}

std::string valuesText(const experiment::DrawnPlot& drawn) {
  return curvetext::valuesText(fieldTexts(drawn), drawn.input, drawn.curve);
}

void printPlot(QPrinter& printer, const QImage& image, const experiment::DrawnPlot& drawn) {
  QPainter painter;
  if (!painter.begin(&printer)) throw platform::Exception("Der Drucker kann nicht benutzt werden");
  const QRect page = painter.viewport();

  QFont font(QStringLiteral("Arial"));
  font.setPointSize(16);
  font.setBold(true);
  painter.setFont(font);
  int y = 0;
  painter.drawText(QRect(0, y, page.width(), page.height()), Qt::AlignLeft | Qt::AlignTop, kHeading);
  y += QFontMetrics(font, &printer).lineSpacing() * 3 / 2;

  // Pixels are repeated, not smoothed: the printed curve is the one on the screen.
  const int imageHeight = page.width() * image.height() / image.width();
  painter.drawImage(QRect(0, y, page.width(), imageHeight), image);
  y += imageHeight;

  font.setPointSize(11);
  font.setBold(false);
  painter.setFont(font);
  const int lineSpacing = QFontMetrics(font, &printer).lineSpacing();
  y += lineSpacing;
  for (const QString& line : describe(drawn)) {
    painter.drawText(QRect(0, y, page.width(), lineSpacing), Qt::AlignLeft | Qt::AlignVCenter, line);
    y += lineSpacing;
  }
  painter.end();
}

}  // namespace ui
