#include "ui/curve_view.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

namespace ui {

CurveView::CurveView(QWidget* parent) : QWidget(parent), lineWorker_(this) {
  setObjectName(QStringLiteral("curveView"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::CrossCursor);
  setToolTip(QStringLiteral("Klicken oder ziehen: Zeiger an dieser Stelle des Schirms"));
  connect(&lineWorker_, &BackgroundWorker::delivered, this, &CurveView::layerArrived);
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

void CurveView::sceneChanged() {
  ++look_;
  update();
}

void CurveView::setIntensity(bool on) {
  scene_.intensity = on;
  sceneChanged();
}

void CurveView::setWhiteLight(std::shared_ptr<const field::WhiteLight> white) {
  scene_.white = std::move(white);
  ++revision_;
  update();
}

void CurveView::setUnit(const QString& unit) {
  scene_.unit = unit;
  sceneChanged();
}

void CurveView::setThick(bool thick) {
  scene_.thick = thick;
  sceneChanged();
}

void CurveView::setDecimalSeparator(QChar separator) {
  scene_.decimalSeparator = separator;
  sceneChanged();
}

const plot::CurveViewScene& CurveView::shownScene() const { return layer_ ? layer_->scene : scene_; }

CurveView::LayerKey CurveView::currentKey() const { return {revision_, look_, size(), devicePixelRatioF()}; }

void CurveView::requestLayer(const LayerKey& key) {
  requested_ = key;
  plot::CurveViewScene scene = scene_;
  // The cursor is drawn over the layer, where it moves without a new one.
  scene.chosen = -1;
  lineWorker_.request([key, scene = std::move(scene)](WorkContext& work) {
    auto layer = std::make_shared<Layer>();
    layer->image = QImage(key.size * key.ratio, QImage::Format_ARGB32_Premultiplied);
    layer->image.setDevicePixelRatio(key.ratio);
    layer->image.fill(Qt::transparent);
    {
      QPainter painter(&layer->image);
      plot::paintCurveLine(painter, QRectF(QPointF(0, 0), key.size), scene);
    }
    layer->scene = scene;
    layer->key = key;
    work.deliver(std::shared_ptr<const Layer>(std::move(layer)));
  });
}

void CurveView::layerArrived(const WorkResult& result) {
  // Layers arrive in the order requested; one already left behind still
  // shows a newer curve than the one on the screen.
  layer_ = result.value<std::shared_ptr<const Layer>>();
  update();
}

void CurveView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!hasCurve_) return;
  const LayerKey key = currentKey();
  if (!(layer_ && layer_->key == key) && !(requested_ == key)) requestLayer(key);
  quint64 shown = revision_;
  if (layer_) {
    plot::CurveViewScene scene = layer_->scene;
    scene.chosen = scene_.chosen;
    plot::paintCurveView(painter, rect(), scene, &layer_->image);
    shown = layer_->key.revision;
  } else {
    plot::paintCurveView(painter, rect(), scene_);
  }
  if (painted_ != shown) {
    painted_ = shown;
    emit painted(shown);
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
