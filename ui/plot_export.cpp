#include "ui/plot_export.hpp"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include "numbertext/curve_table.hpp"
#include "platform/exceptions.hpp"

namespace ui {

namespace {

const QString kHeading = QStringLiteral("Interferenzen von Kreiswellen");

QString oneLine(QString text) {
  text.replace(u'\r', u' ');
  text.replace(u'\n', u' ');
  return text;
}

}  // namespace

QStringList describe(const DrawnPlot& drawn) {
  static const std::array<QString, 5> labels = {
      QStringLiteral("gerade Anzahl der Quellen"), QStringLiteral("Wellenlänge"),
      QStringLiteral("Abstand Schirm-Quellen"), QStringLiteral("Entfernung benachbarter Quellen"),
      QStringLiteral("Schrittweite auf dem Schirm")};
  QStringList lines;
  for (std::size_t i = 0; i < labels.size(); ++i) lines << labels[i] + QStringLiteral(": ") + oneLine(drawn.inputs[i]);
  lines << QStringLiteral("Graphikhöhe: ") + oneLine(drawn.graphHeight);
  lines << QStringLiteral("Graphikbreite: ") + oneLine(drawn.graphWidth);
  return lines;
}

std::string valuesText(const DrawnPlot& drawn) {
  std::string text = "# " + kHeading.toStdString() + '\n';
  for (const QString& line : describe(drawn)) text += "# " + line.toStdString() + '\n';
  return text + numbertext::curveTable(interference::ScreenPositions(drawn.input.ScreenStep), drawn.curve);
}

void printPlot(QPrinter& printer, const QImage& image, const DrawnPlot& drawn) {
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
