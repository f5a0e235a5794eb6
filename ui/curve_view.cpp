#include "ui/curve_view.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

namespace ui {

CurveView::CurveView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("curveView"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::CrossCursor);
  setToolTip(QStringLiteral("Klicken oder ziehen: Zeiger an dieser Stelle des Schirms"));
}

void CurveView::showCurve(const interference::TWaveInput& input, const interference::TInterferenceCurve& curve,
                          bool preview) {
  scene_.input = input;
  scene_.curve = curve;
  scene_.preview = preview;
  hasCurve_ = true;
  ++revision_;
  update();
}

void CurveView::setChosenPoint(int k) {
  scene_.chosen = k;
  update();
}

void CurveView::setIntensity(bool on) {
  scene_.intensity = on;
  update();
}

void CurveView::setWhiteLight(std::shared_ptr<const field::WhiteLight> white) {
  scene_.white = std::move(white);
  ++revision_;
  update();
}

void CurveView::setUnit(const QString& unit) {
  scene_.unit = unit;
  update();
}

void CurveView::setThick(bool thick) {
  scene_.thick = thick;
  update();
}

void CurveView::setDecimalSeparator(QChar separator) {
  scene_.decimalSeparator = separator;
  update();
}

void CurveView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!hasCurve_) return;
  plot::paintCurveView(painter, rect(), scene_);
  if (painted_ != revision_) {
    painted_ = revision_;
    emit painted(revision_);
  }
}

void CurveView::choose(double x) {
  if (!hasCurve_) return;
  emit pointChosen(plot::curvePointAt(plot::curveFrame(rect(), scene_.thick), x));
}

void CurveView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  choose(event->position().x());
}

void CurveView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return QWidget::mouseMoveEvent(event);
  choose(event->position().x());
}

}  // namespace ui
