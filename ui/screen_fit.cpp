#include "ui/screen_fit.hpp"

#include <QCloseEvent>
#include <algorithm>

namespace ui {

namespace {

// The window frame around the client area in the stored layout.
const QSize kFrameMargins = kStoredOuterSize - QSize(1043, 690);

}  // namespace

ScrollingFrame::ScrollingFrame(QWidget& form) {
  setWindowTitle(form.windowTitle());
  setWindowIcon(form.windowIcon());
  setFrameShape(QFrame::NoFrame);
  // The form never gets smaller than its layout; a larger frame (maximised)
  // lets it grow as the window would.
  form.setMinimumSize(form.size());
  setWidgetResizable(true);
  setWidget(&form);
}

ScrollingFrame::~ScrollingFrame() { takeWidget(); }

void ScrollingFrame::closeEvent(QCloseEvent* event) {
  if (widget() != nullptr && !widget()->close()) {
    event->ignore();
    return;
  }
  QScrollArea::closeEvent(event);
}

std::unique_ptr<ScrollingFrame> showFitted(QWidget& form, const QRect& available) {
  const QRect stored(form.pos(), kStoredOuterSize);
  if (available.contains(stored)) {
    form.show();
    return nullptr;
  }
  if (available.width() >= stored.width() && available.height() >= stored.height()) {
    // It fits, only not at its stored place: moved in, not changed.
    form.move(std::clamp(stored.left(), available.left(), available.right() + 1 - stored.width()),
              std::clamp(stored.top(), available.top(), available.bottom() + 1 - stored.height()));
    form.show();
    return nullptr;
  }
  auto frame = std::make_unique<ScrollingFrame>(form);
  const QSize outer = kStoredOuterSize.boundedTo(available.size());
  frame->resize(outer - kFrameMargins);
  frame->move(available.topLeft());
  frame->show();
  return frame;
}

}  // namespace ui
