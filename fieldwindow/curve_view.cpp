#include "fieldwindow/curve_view.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <utility>

namespace fieldwindow {

namespace {

// Lines shorter than this many device pixels are stroked on the window's
// thread at once (a millisecond or two): a smooth curve is shown in the
// frame its values arrive in. Longer ones go to the worker.
constexpr double kStrokedHere = 20000;

}  // namespace

CurveView::CurveView(QWidget* parent)
    : QWidget(parent), lineWorker_(this, experiment::BackgroundWorker::Priority::Window) {
  setObjectName(QStringLiteral("curveView"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::CrossCursor);
  setToolTip(QStringLiteral("Klicken oder ziehen: Zeiger an dieser Stelle des Schirms"));
  connect(&lineWorker_, &experiment::BackgroundWorker::delivered, this, &CurveView::layerArrived);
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

void CurveView::setNotice(const QString& notice) {
  if (notice == scene_.notice) return;
  scene_.notice = notice;
  sceneChanged();
}

const plot::CurveViewScene& CurveView::shownScene() const { return layer_ ? layer_->scene : scene_; }

CurveView::LayerKey CurveView::currentKey() const { return {revision_, look_, size(), devicePixelRatioF()}; }

std::shared_ptr<const CurveView::Layer> CurveView::drawLayer(const LayerKey& key, plot::CurveViewScene scene) {
  // The cursor is drawn over the layer, where it moves without a new one.
  scene.chosen = -1;
  auto layer = std::make_shared<Layer>();
  layer->image = QImage(key.size * key.ratio, QImage::Format_ARGB32_Premultiplied);
  layer->image.setDevicePixelRatio(key.ratio);
  layer->image.fill(Qt::transparent);
  {
    QPainter painter(&layer->image);
    plot::paintCurveLine(painter, QRectF(QPointF(0, 0), key.size), scene);
  }
  layer->scene = std::move(scene);
  layer->key = key;
  return layer;
}

void CurveView::requestLayer(const LayerKey& key) {
  requested_ = key;
  lineWorker_.request([key, scene = scene_](experiment::WorkContext& work) { work.deliver(drawLayer(key, scene)); });
}

void CurveView::layerArrived(const experiment::WorkResult& result) {
  // Layers arrive in the order requested; one already left behind still
  // shows a newer curve than the one on the screen, unless a layer drawn
  // here since is newer still.
  if (result.request() <= layerRequest_) return;
  layerRequest_ = result.request();
  layer_ = result.value<std::shared_ptr<const Layer>>();
  update();
}

void CurveView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (!hasCurve_) return;
  const LayerKey key = currentKey();
  if (!(layer_ && layer_->key == key)) {
    // The first line, and a short one, are drawn here; no layer requested
    // before it may replace it.
    if (!layer_ || plot::curveLineLength(rect(), scene_) * key.ratio <= kStrokedHere) {
      layer_ = drawLayer(key, scene_);
      layerRequest_ = lineWorker_.newest();
    } else if (!(requested_ == key)) {
      requestLayer(key);
    }
  }
  plot::CurveViewScene scene = layer_->scene;
  scene.chosen = scene_.chosen;
  plot::paintCurveView(painter, rect(), scene, &layer_->image);
  const quint64 shown = layer_->key.revision;
  painted_ = shown;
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

}  // namespace fieldwindow
