#include "plot/phasor_picture.hpp"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace plot {

namespace {

// Phasors per run of a chain drawn as one line with a wide pen.
constexpr qsizetype kRun = 32;
// The least distance, in pixels, between the points of such a line.
constexpr double kKeptDistance = 0.5;

void paintArrow(QPainter& painter, const QPointF& from, const QPointF& to, double head) {
  painter.drawLine(from, to);
  const QPointF along = to - from;
  const double length = std::hypot(along.x(), along.y());
  if (length < 2 * head) return;
  const QPointF unit = along / length;
  const QPointF normal(-unit.y(), unit.x());
  QPainterPath tip;
  tip.moveTo(to);
  tip.lineTo(to - unit * head + normal * head * 0.45);
  tip.lineTo(to - unit * head - normal * head * 0.45);
  tip.closeSubpath();
  painter.fillPath(tip, painter.pen().color());
}

}  // namespace

void paintPhasorChain(QPainter& painter, const QRectF& area, const field::PhasorChain& chain,
                      const QString& resultantText, bool thick) {
  if (chain.x.empty()) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (std::size_t k = 0; k < chain.x.size(); ++k) {
    minX = std::min(minX, chain.x[k]);
    maxX = std::max(maxX, chain.x[k]);
    minY = std::min(minY, chain.y[k]);
    maxY = std::max(maxY, chain.y[k]);
  }
  const double margin = 24;
  const double span = std::max({maxX - minX, maxY - minY, 1e-300});
  const double scale = std::min(area.width() - 2 * margin, area.height() - 2 * margin) / span;
  const QPointF centre = area.center();
  const double midX = (minX + maxX) / 2;
  const double midY = (minY + maxY) / 2;
  // Mathematical orientation: y upwards, angles counter-clockwise.
  const auto at = [&](std::size_t k) {
    return QPointF(centre.x() + (chain.x[k] - midX) * scale, centre.y() - (chain.y[k] - midY) * scale);
  };

  // Axes through the first tail.
  painter.setPen(thick ? QPen(QColor(120, 120, 120), 2) : QPen(QColor(200, 200, 200), 1));
  const QPointF origin = at(0);
  painter.drawLine(QPointF(area.left(), origin.y()), QPointF(area.right(), origin.y()));
  painter.drawLine(QPointF(origin.x(), area.top()), QPointF(origin.x(), area.bottom()));

  // The resultant, broad and translucent under the chain, so a chain lying
  // along it (a maximum) stays visible.
  const QPointF end = at(chain.x.size() - 1);
  const QColor strong(215, 25, 32);
  // For a projector the resultant is opaque and the chain dark, broader and
  // drawn over it, so both hold against a washed-out picture.
  painter.setPen(QPen(QColor(215, 25, 32, thick ? 210 : 150), thick ? 10 : 6, Qt::SolidLine, Qt::FlatCap));
  paintArrow(painter, origin, end, thick ? 24 : 16);
  painter.setBrush(strong);
  painter.drawEllipse(origin, thick ? 5 : 3, thick ? 5 : 3);

  const QColor chainColour = thick ? QColor(0, 20, 90) : QColor(40, 70, 140);
  if (chain.count <= kArrowLimit && chain.step == 1) {
    const double head = std::clamp(scale * 0.18, 0.0, thick ? 14.0 : 9.0);
    painter.setPen(QPen(chainColour, thick ? 3.0 : scale > 30 ? 1.6 : 1.0));
    for (std::size_t k = 1; k < chain.x.size(); ++k) paintArrow(painter, at(k - 1), at(k), head);
  } else {
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(chain.x.size()));
    for (std::size_t k = 0; k < chain.x.size(); ++k) line << at(k);
    if (thick) {
      // A wide pen's stroke is filled as one outline, and a chain of
      // thousands of phasors winding round crosses itself thousands of times:
      // 10 000 phasors took 80 ms a picture. The line keeps a point only where
      // it has moved half a pixel from the last one kept (a phasor may be a
      // hundredth of a pixel long), so it never strays more than half a pixel
      // from the chain, and it is drawn in runs of a few points, whose round
      // ends meet at the point they share.
      QPolygonF kept;
      kept << line.first();
      for (qsizetype k = 1; k + 1 < line.size(); ++k) {
        const QPointF step = line[k] - kept.last();
        if (step.x() * step.x() + step.y() * step.y() >= kKeptDistance * kKeptDistance) kept << line[k];
      }
      kept << line.last();
      painter.setPen(QPen(chainColour, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
      for (qsizetype first = 0; first + 1 < kept.size(); first += kRun) {
        const qsizetype count = std::min<qsizetype>(kRun + 1, kept.size() - first);
        painter.drawPolyline(kept.constData() + first, static_cast<int>(count));
      }
    } else {
      painter.setPen(QPen(chainColour, 1.0));
      painter.drawPolyline(line);
    }
  }

  QFont font = painter.font();
  font.setPixelSize(thick ? 20 : 13);
  font.setBold(true);
  painter.setFont(font);
  const QFontMetrics metrics(font);
  const QPointF middle = (origin + end) / 2;
  const QPointF along = end - origin;
  const double length = std::hypot(along.x(), along.y());
  const double width = metrics.horizontalAdvance(resultantText);
  // Beside the middle of the arrow, preferably on the side away from the
  // chain's middle, on a side where the text fits whole; otherwise, and for a
  // resultant too short to hold it, in the margin below.
  QPointF textAt(centre.x() - width / 2, area.bottom() - margin / 2 + metrics.ascent() / 2.0 - 1);
  if (length > width + 20) {
    QPointF away(along.y() / length, -along.x() / length);
    const QPointF towardsChain = centre - middle;
    if (away.x() * towardsChain.x() + away.y() * towardsChain.y() > 0) away = -away;
    for (const QPointF& normal : {away, -away}) {
      // Far enough along the normal that no corner of the text's box reaches the arrow.
      const double clearance = 8 + width / 2 * std::abs(normal.x()) + metrics.height() / 2.0 * std::abs(normal.y());
      const QPointF textCentre = middle + normal * clearance;
      const QRectF box(textCentre.x() - width / 2 - 3, textCentre.y() - metrics.height() / 2.0 - 1, width + 6,
                       metrics.height() + 2);
      if (area.contains(box)) {
        textAt = QPointF(textCentre.x() - width / 2, textCentre.y() + metrics.ascent() / 2.0 - 1);
        break;
      }
    }
  }
  textAt.setX(std::clamp(textAt.x(), area.left() + 4, area.right() - width - 4));
  textAt.setY(std::clamp(textAt.y(), area.top() + metrics.ascent() + 2, area.bottom() - metrics.descent() - 2));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 220));
  painter.drawRect(QRectF(textAt.x() - 3, textAt.y() - metrics.ascent() - 1, width + 6, metrics.height() + 2));
  painter.setPen(strong);
  painter.drawText(textAt, resultantText);
  painter.restore();
}

}  // namespace plot
