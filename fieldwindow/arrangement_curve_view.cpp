#include "fieldwindow/arrangement_curve_view.hpp"

#include <QMouseEvent>
#include <QPainter>

namespace fieldwindow {

ArrangementCurveView::ArrangementCurveView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("arrangementCurveView"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setCursor(Qt::CrossCursor);
  setToolTip(QStringLiteral("Klicken oder ziehen: Zeiger an dieser Stelle des Schirms"));
}

void ArrangementCurveView::showCurve(const interference::Arrangement& arrangement,
                                     const interference::ArrangementCurve& curve, bool preview) {
  scene_.arrangement = arrangement;
  scene_.curve = curve;
  scene_.preview = preview;
  hasCurve_ = true;
  update();
}

void ArrangementCurveView::setChosenPoint(int k) {
  scene_.chosen = k;
  update();
}

void ArrangementCurveView::setIntensity(bool on) {
  scene_.intensity = on;
  update();
}

void ArrangementCurveView::setUnit(const QString& unit) {
  scene_.unit = unit;
  update();
}

void ArrangementCurveView::setThick(bool thick) {
  scene_.thick = thick;
  update();
}

void ArrangementCurveView::setDecimalSeparator(QChar separator) {
  scene_.decimalSeparator = separator;
  update();
}

void ArrangementCurveView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (hasCurve_) plot::paintArrangementView(painter, QRectF(rect()), scene_);
}

void ArrangementCurveView::choose(double x) {
  if (!hasCurve_) return;
  const QRectF frame = plot::arrangementFrame(QRectF(rect()), scene_.thick);
  emit pointChosen(plot::arrangementPointAt(frame, x, static_cast<int>(scene_.curve.Amplitude.size())));
}

void ArrangementCurveView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  choose(event->position().x());
}

void ArrangementCurveView::mouseMoveEvent(QMouseEvent* event) {
  if ((event->buttons() & Qt::LeftButton) == 0) return QWidget::mouseMoveEvent(event);
  choose(event->position().x());
}

}  // namespace fieldwindow
