#include "fieldwindow/window_fit.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace fieldwindow {

namespace {

// A title bar and a thin border, for a window not yet framed.
constexpr QSize kAssumedFrame(16, 38);

}  // namespace

void fitIntoScreen(QWidget& window) {
  if (window.isFullScreen() || window.isMaximized()) return;
  const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect available = screen->availableGeometry();
  const QSize framed = window.frameGeometry().size() - window.size();
  const QSize frame = framed.isEmpty() ? kAssumedFrame : framed;
  const QSize room = (available.size() - frame).expandedTo(window.minimumSize());
  const QSize size = window.size().boundedTo(room);
  if (size != window.size()) window.resize(size);
  const QSize outer = size + frame;
  const QPoint at = window.frameGeometry().topLeft();
  const QPoint inside(std::clamp(at.x(), available.left(), std::max(available.left(), available.right() + 1 - outer.width())),
                      std::clamp(at.y(), available.top(), std::max(available.top(), available.bottom() + 1 - outer.height())));
  if (inside != at) window.move(inside);
}

}  // namespace fieldwindow
