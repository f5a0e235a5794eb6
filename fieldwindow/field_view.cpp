#include "fieldwindow/field_view.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <utility>

#include "platform/error_text.hpp"

namespace fieldwindow {

namespace {

// Zoom per wheel notch, and how far from the first framing a zoom may go.
constexpr double kZoomPerNotch = 1.25;
constexpr double kSmallestSpan = 1e-9;
constexpr double kLargestSpan = 1e4;

const QColor kBackground(70, 70, 70);

}  // namespace

FieldView::FieldView(QWidget* parent) : QWidget(parent), moireButton_(new QPushButton(this)), worker_(this) {
  setObjectName(QStringLiteral("fieldView"));
  setMinimumSize(320, 200);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
  setCursor(Qt::OpenHandCursor);

  moireButton_->setObjectName(QStringLiteral("zoomToSources"));
  moireButton_->setText(QStringLiteral("Zu den Quellen zoomen"));
  moireButton_->setCursor(Qt::ArrowCursor);
  moireButton_->hide();
  connect(moireButton_, &QPushButton::clicked, this, &FieldView::zoomToSources);

  animation_.setTimerType(Qt::PreciseTimer);
  animation_.setInterval(kFrameInterval);
  connect(&animation_, &QTimer::timeout, this, &FieldView::advanceAnimation);
  clock_.start();

  statusTimer_.setInterval(100);
  connect(&statusTimer_, &QTimer::timeout, this, &FieldView::reportStatus);
  connect(&worker_, &experiment::BackgroundWorker::delivered, this, &FieldView::rasterArrived);
  connect(&worker_, &experiment::BackgroundWorker::failed, this, &FieldView::failed);
}

void FieldView::setScene(const plot::FieldScene& scene) {
  scene_ = scene;
  hasScene_ = true;
  raster_.reset();
  firstRequestOfScene_ = worker_.newest() + 1;
  picture_ = QImage();
  fit();
}

void FieldView::setChosenX(double x) {
  scene_.chosenX = x;
  update();
}

void FieldView::setLight(const std::optional<QColor>& light) {
  scene_.light = light;
  if (raster_) renderPicture();
  update();
}

void FieldView::setThick(bool thick) {
  scene_.thick = thick;
  update();
}

void FieldView::setMode(plot::FieldMode mode) {
  mode_ = mode;
  if (mode_ == plot::FieldMode::MeanAmplitude) setAnimating(false);
  if (raster_) renderPicture();
  placeMoireButton();
  update();
}

void FieldView::setAnimating(bool animating) {
  if (animating && mode_ == plot::FieldMode::Snapshot) {
    lastTick_ = clock_.elapsed();
    animation_.start();
  } else {
    animation_.stop();
  }
}

void FieldView::setSpeed(double periodsPerSecond) { speed_ = periodsPerSecond; }

void FieldView::fit() {
  if (!hasScene_) return;
  setView(plot::firstFraming(scene_, width(), height()), true);
}

void FieldView::zoomToSources() {
  if (!hasScene_) return;
  setView(plot::sourceFraming(scene_, width(), height()), false);
}

void FieldView::setHeld(bool held) {
  if (held == held_) return;
  held_ = held;
  if (!held_ && hasScene_ && !complete()) requestRaster();
}

int FieldView::finestStep() const {
  if (!held_) return 1;
  const field::View raster = rasterView();
  const std::int64_t pairs = std::int64_t{raster.width} * raster.height * sourcesPerPixel();
  for (const int step : {1, 2, 4}) {
    if (pairs / (std::int64_t{step} * step) <= kHeldPairs) return step;
  }
  return field::kRefinementSteps[0];
}

double FieldView::waveLength() const {
  return scene_.arrangement ? scene_.arrangement->WaveLength : scene_.input.WaveLength;
}

std::int64_t FieldView::sourcesPerPixel() const {
  if (scene_.arrangement) return std::int64_t{scene_.arrangement->SlitCount} * scene_.arrangement->SourcesPerSlit;
  return 2 * interference::sourcesPerHalf(scene_.input.SourceCount);
}

bool FieldView::complete() const {
  const field::View wanted = rasterView();
  return raster_ && raster_->step == 1 && raster_->view.left == wanted.left && raster_->view.right == wanted.right &&
         raster_->view.bottom == wanted.bottom && raster_->view.top == wanted.top &&
         raster_->view.width == wanted.width && raster_->view.height == wanted.height;
}

QSize FieldView::rasterSize() const { return raster_ ? QSize(raster_->view.width, raster_->view.height) : QSize(); }

std::int64_t FieldView::rasterPixelLimit() const {
  const QSize screenSize = screen() != nullptr ? screen()->size() : QSize();
  return std::max(std::int64_t{screenSize.width()} * screenSize.height(), kLeastRasterPixelLimit);
}

field::View FieldView::rasterView() const {
  std::int64_t limit = rasterPixelLimit();
  if (held_) {
    // A long row held: fewer pixels, so that even the coarsest level stays
    // within the pairs a held raster may cost and arrives while the slider moves.
    const std::int64_t perPixel = sourcesPerPixel();
    const std::int64_t coarsest = std::int64_t{field::kRefinementSteps[0]} * field::kRefinementSteps[0];
    limit = std::min(limit, std::max(kHeldPairs * coarsest / perPixel, kLeastHeldPixels));
  }
  return plot::rasterViewWithin(view_, limit);
}

void FieldView::cancelComputation() {
  if (worker_.busy()) pending_ = true;
  worker_.cancel();
  statusTimer_.stop();
  emit statusChanged(QString());
}

bool FieldView::showsMoireNotice() const {
  return hasScene_ && mode_ == plot::FieldMode::Snapshot &&
         plot::pixelsPerWavelength(view_, waveLength()) < plot::kMoirePixelsPerWavelength;
}

void FieldView::setView(const field::View& view, bool fitted) {
  view_ = view;
  fitted_ = fitted;
  placeMoireButton();
  requestRaster();
  update();
}

void FieldView::requestRaster() {
  if (!hasScene_ || view_.width <= 0 || view_.height <= 0) return;
  if (!isVisible()) {
    pending_ = true;
    return;
  }
  pending_ = false;
  failure_.clear();
  worker_.request([input = scene_.input, arrangement = scene_.arrangement, view = rasterView(),
                   finest = finestStep(), mode = mode_, phase = phase_,
                   light = scene_.light](experiment::WorkContext& work) {
    // Each level is copied, scaled and coloured here, on the worker; the
    // window's thread only takes it over (at the demonstration settings,
    // colouring the levels of a dragged slider took a third of its time).
    const auto deliver = [&](const field::Raster& raster) {
      FieldLevel level{raster, plot::scaleTop(raster), QImage(), mode, phase, light};
      plot::paintField(level.picture, level.raster, mode, phase, level.top, light);
      work.deliver(std::move(level));
    };
    if (arrangement) {
      field::computeArrangementRaster(*arrangement, view, &work.control(), deliver, finest);
    } else {
      field::computeRaster(input, view, &work.control(), deliver, finest);
    }
  });
  statusTimer_.start();
  reportStatus();
}

void FieldView::rasterArrived(const experiment::WorkResult& result) {
  // A level of an abandoned view still beats an older picture; one of a view
  // older than the shown one does not.
  const quint64 request = result.request();
  if (request < firstRequestOfScene_ || (raster_ && request < rasterRequest_)) return;
  rasterRequest_ = request;
  const std::shared_ptr<const FieldLevel> level = result.share<FieldLevel>();
  raster_ = std::shared_ptr<const field::Raster>(level, &level->raster);
  top_ = level->top;
  // Coloured for another mode, light or moment: coloured again here.
  if (level->mode == mode_ && level->phase == phase_ && level->light == scene_.light) {
    picture_ = level->picture;
  } else {
    renderPicture();
  }
  if (worker_.isCurrent(request) && raster_->step == 1) reportStatus();
  update();
}

void FieldView::failed(const experiment::WorkFailure& failure) {
  if (!worker_.isCurrent(failure.request)) return;
  failure_ = QString::fromStdString(platform::errorBoxText(failure.message));
  statusTimer_.stop();
  emit statusChanged(failure_);
  update();
}

void FieldView::renderPicture() {
  if (!raster_) return;
  plot::paintField(picture_, *raster_, mode_, phase_, top_, scene_.light);
}

void FieldView::advanceAnimation() {
  const qint64 now = clock_.elapsed();
  phase_ = std::fmod(phase_ + 2 * std::numbers::pi * speed_ * static_cast<double>(now - lastTick_) / 1000,
                     2 * std::numbers::pi);
  lastTick_ = now;
  QElapsedTimer frame;
  frame.start();
  renderPicture();
  // A frame that takes long comes less often: the window's thread spends at
  // most about a quarter of its time colouring frames, whatever their size.
  animation_.setInterval(std::max(kFrameInterval, static_cast<int>(3 * frame.elapsed())));
  update();
}

void FieldView::reportStatus() {
  if (!worker_.busy()) {
    statusTimer_.stop();
    if (failure_.isEmpty()) emit statusChanged(QString());
    return;
  }
  const int percent = static_cast<int>(worker_.progress() * 100);
  emit statusChanged(QStringLiteral("Feld wird berechnet … %1 %").arg(percent));
}

void FieldView::placeMoireButton() {
  const bool show = showsMoireNotice();
  if (show) {
    moireButton_->adjustSize();
    moireButton_->move(12, 52);
  }
  moireButton_->setVisible(show);
}

void FieldView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBackground);
  if (raster_ && !picture_.isNull()) {
    // The picture of the raster's own view, placed where that view lies in
    // the view shown: while a new raster is computed, the old one follows.
    const field::View& from = raster_->view;
    const double sx = view_.width / (view_.right - view_.left);
    const double sy = view_.height / (view_.top - view_.bottom);
    const QRectF target(QPointF((from.left - view_.left) * sx, (view_.top - from.top) * sy),
                        QPointF((from.right - view_.left) * sx, (view_.top - from.bottom) * sy));
    painter.drawImage(target, picture_);
  }
  if (!hasScene_) return;
  plot::paintFieldOverlay(painter, view_, scene_, mode_, top_);

  QFont font = painter.font();
  font.setPixelSize(scene_.thick ? 18 : 13);
  if (scene_.thick) font.setBold(true);
  painter.setFont(font);
  const auto textBox = [&](const QRect& box, const QString& text) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 185));
    const QRect bounds = painter.fontMetrics().boundingRect(box, Qt::TextWordWrap, text).adjusted(-8, -6, 8, 6);
    painter.drawRoundedRect(bounds, 4, 4);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::TextWordWrap, text);
  };
  if (!failure_.isEmpty()) {
    textBox(QRect(20, 20, width() - 40, 60), QStringLiteral("Das Feld kann nicht berechnet werden: ") + failure_);
  } else if (!raster_) {
    textBox(QRect(20, 20, width() - 40, 30), QStringLiteral("Feld wird berechnet …"));
  }
  if (showsMoireNotice()) {
    textBox(QRect(12, 10, std::min(width() - 24, 520), 40),
            QStringLiteral("Eine Wellenlänge ist hier kürzer als %1 Pixel: die Momentaufnahme zeigt nur Moiré.")
                .arg(plot::kMoirePixelsPerWavelength));
  }
}

void FieldView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!hasScene_) return;
  if (fitted_) {
    fit();
    return;
  }
  // Same centre and scale, more or less of the plane.
  const double scale = view_.width / (view_.right - view_.left);
  const double cx = (view_.left + view_.right) / 2;
  const double cz = (view_.bottom + view_.top) / 2;
  setView({cx - width() / (2 * scale), cx + width() / (2 * scale), cz - height() / (2 * scale),
           cz + height() / (2 * scale), width(), height()},
          false);
}

void FieldView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (pending_) requestRaster();
}

void FieldView::hideEvent(QHideEvent* event) {
  cancelComputation();
  animation_.stop();
  QWidget::hideEvent(event);
}

void FieldView::wheelEvent(QWheelEvent* event) {
  if (!hasScene_ || event->angleDelta().y() == 0) return;
  const double factor = std::pow(kZoomPerNotch, -event->angleDelta().y() / 120.0);
  const double span = (view_.right - view_.left) * factor;
  const double firstSpan = [&] {
    const field::View first = plot::firstFraming(scene_, width(), height());
    return first.right - first.left;
  }();
  if (!(span >= kSmallestSpan * firstSpan && span <= kLargestSpan * firstSpan)) return;
  const QPointF at = event->position();
  const double wx = view_.left + at.x() / view_.width * (view_.right - view_.left);
  const double wz = view_.top - at.y() / view_.height * (view_.top - view_.bottom);
  const double zSpan = (view_.top - view_.bottom) * factor;
  field::View zoomed = view_;
  zoomed.left = wx - at.x() / view_.width * span;
  zoomed.right = zoomed.left + span;
  zoomed.top = wz + at.y() / view_.height * zSpan;
  zoomed.bottom = zoomed.top - zSpan;
  setView(zoomed, false);
  event->accept();
}

void FieldView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !hasScene_) return QWidget::mousePressEvent(event);
  dragStart_ = event->position();
  dragView_ = view_;
  setCursor(Qt::ClosedHandCursor);
}

void FieldView::mouseMoveEvent(QMouseEvent* event) {
  if (!dragView_) return QWidget::mouseMoveEvent(event);
  const QPointF moved = event->position() - dragStart_;
  const double perPixelX = (dragView_->right - dragView_->left) / dragView_->width;
  const double perPixelZ = (dragView_->top - dragView_->bottom) / dragView_->height;
  field::View panned = *dragView_;
  panned.left -= moved.x() * perPixelX;
  panned.right -= moved.x() * perPixelX;
  panned.bottom += moved.y() * perPixelZ;
  panned.top += moved.y() * perPixelZ;
  setView(panned, false);
}

void FieldView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragView_) return QWidget::mouseReleaseEvent(event);
  dragView_.reset();
  setCursor(Qt::OpenHandCursor);
}

}  // namespace fieldwindow
