#include "fieldwindow/phasor_view.hpp"

#include <QPainter>

#include "platform/error_text.hpp"
#include "plot/phasor_picture.hpp"

namespace fieldwindow {

namespace {

// Partial sums kept for a long chain: more than the view has pixels along it.
constexpr std::int64_t kChainPoints = 20000;

}  // namespace

PhasorView::PhasorView(QWidget* parent) : QWidget(parent), worker_(this) {
  setObjectName(QStringLiteral("phasorView"));
  setMinimumSize(220, 220);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  setPalette(colours);
  connect(&worker_, &experiment::BackgroundWorker::delivered, this, &PhasorView::chainArrived);
  connect(&worker_, &experiment::BackgroundWorker::failed, this, &PhasorView::failed);
}

void PhasorView::showPoint(const interference::TWaveInput& input, double x, double z, const QString& caption,
                           const QString& resultantText) {
  arrangement_.reset();
  input_ = input;
  showAt(x, z, caption, resultantText);
}

void PhasorView::showArrangementPoint(const interference::Arrangement& arrangement, double x, double z,
                                      const QString& caption, const QString& resultantText) {
  arrangement_ = arrangement;
  showAt(x, z, caption, resultantText);
}

void PhasorView::showAt(double x, double z, const QString& caption, const QString& resultantText) {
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

void PhasorView::setThick(bool thick) {
  thick_ = thick;
  update();
}

void PhasorView::cancelComputation() {
  if (worker_.busy()) pending_ = true;
  worker_.cancel();
}

void PhasorView::request() {
  if (!hasPoint_) return;
  if (!isVisible()) {
    pending_ = true;
    return;
  }
  pending_ = false;
  failure_.clear();
  worker_.request([input = input_, arrangement = arrangement_, x = x_, z = z_,
                   order = order_](experiment::WorkContext& work) {
    if (arrangement) {
      const bool bySlit = order == field::ChainOrder::AsSummed;
      work.deliver(field::arrangementPhasorChainAt(*arrangement, x, z, kChainPoints, &work.control(), bySlit));
    } else {
      work.deliver(field::phasorChainAt(input, x, z, kChainPoints, &work.control(), order));
    }
  });
}

void PhasorView::chainArrived(const experiment::WorkResult& result) {
  if (!worker_.isCurrent(result.request())) return;
  chain_ = result.value<field::PhasorChain>();
  update();
}

void PhasorView::failed(const experiment::WorkFailure& failure) {
  if (!worker_.isCurrent(failure.request)) return;
  failure_ = QString::fromStdString(platform::errorBoxText(failure.message));
  update();
}

void PhasorView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QFont font = painter.font();
  font.setPixelSize(thick_ ? 18 : 12);
  if (thick_) font.setBold(true);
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
    plot::paintPhasorChain(painter, area, *chain_, resultantText_, thick_);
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

}  // namespace fieldwindow
