#include "ui/phasor_view.hpp"

#include <QPainter>
#include <exception>

#include "platform/error_text.hpp"
#include "plot/phasor_picture.hpp"

namespace ui {

namespace {

// Partial sums kept for a long chain: more than the view has pixels along it.
constexpr std::int64_t kChainPoints = 20000;

}  // namespace

PhasorView::PhasorView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("phasorView"));
  setMinimumSize(220, 220);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  setPalette(colours);
}

void PhasorView::showPoint(const interference::TWaveInput& input, double x, double z, const QString& caption,
                           const QString& resultantText) {
  input_ = input;
  x_ = x;
  z_ = z;
  caption_ = caption;
  resultantText_ = resultantText;
  hasPoint_ = true;
  chain_.reset();
  request();
  update();
}

void PhasorView::setChainOrder(field::ChainOrder order) {
  if (order == order_) return;
  order_ = order;
  chain_.reset();
  request();
  update();
}

void PhasorView::cancelComputation() {
  if (job_.busy()) pending_ = true;
  job_.cancel();
}

void PhasorView::request() {
  if (!hasPoint_) return;
  if (!isVisible()) {
    pending_ = true;
    return;
  }
  pending_ = false;
  failure_.clear();
  const int generation = ++generation_;
  job_.start([this, input = input_, x = x_, z = z_, order = order_, generation](interference::TComputeControl& control) {
    try {
      field::PhasorChain chain = field::phasorChainAt(input, x, z, kChainPoints, &control, order);
      QMetaObject::invokeMethod(
          this,
          [this, chain = std::move(chain), generation]() mutable {
            if (generation != generation_) return;
            chain_ = std::move(chain);
            update();
          },
          Qt::QueuedConnection);
    } catch (const interference::ECancelled&) {
    } catch (const std::exception& error) {
      const QString message = QString::fromStdString(platform::errorBoxText(error.what()));
      QMetaObject::invokeMethod(
          this,
          [this, message, generation] {
            if (generation != generation_) return;
            failure_ = message;
            update();
          },
          Qt::QueuedConnection);
    }
  });
}

void PhasorView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QFont font = painter.font();
  font.setPixelSize(12);
  painter.setFont(font);
  painter.setPen(Qt::black);
  const QRect captionBox =
      painter.fontMetrics().boundingRect(QRect(8, 6, width() - 16, height()), Qt::TextWordWrap, caption_);
  painter.drawText(captionBox, Qt::TextWordWrap, caption_);
  const int captionHeight = captionBox.bottom() + 4;
  const QRectF area(0, captionHeight, width(), height() - captionHeight);
  if (!failure_.isEmpty()) {
    painter.drawText(area.adjusted(8, 8, -8, -8), Qt::TextWordWrap, failure_);
  } else if (chain_) {
    plot::paintPhasorChain(painter, area, *chain_, resultantText_);
  } else if (hasPoint_) {
    painter.drawText(area, Qt::AlignCenter, QStringLiteral("Zeiger werden berechnet …"));
  }
}

void PhasorView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (pending_) request();
}

void PhasorView::hideEvent(QHideEvent* event) {
  cancelComputation();
  QWidget::hideEvent(event);
}

}  // namespace ui
