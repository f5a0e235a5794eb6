#pragma once

// The one helper that answers the window's message boxes: it closes the next
// modal message box from outside, as a user would, and keeps what it showed.
// Start one before the click that opens the box: it polls every 10 ms (a box
// opened inside a click exists only once the click's handler runs) and gives
// up after a few seconds (or `patienceMs`, for a box that ends a long
// background command) so that a missing box fails the test instead of hanging
// it. `inspect`, if given, looks at the open box first, for what SeenBox does
// not keep. Nothing is asserted in the timer; the test checks seen() after the
// click has returned.

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <utility>

struct SeenBox {
  bool shown = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  Qt::TextFormat textFormat = Qt::AutoText;
  QStringList buttons;
};

class BoxCloser {
 public:
  explicit BoxCloser(int patienceMs = 5000, std::function<void(QMessageBox& box)> inspect = {})
      : patienceMs_(patienceMs), inspect_(std::move(inspect)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    clock_.start();
    timer_.start(10);
  }

  const SeenBox& seen() const { return seen_; }

 private:
  void poll() {
    if (clock_.elapsed() > patienceMs_) {
      timer_.stop();
      return;
    }
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    timer_.stop();
    seen_.shown = true;
    seen_.title = box->windowTitle();
    seen_.text = box->text();
    seen_.icon = box->icon();
    seen_.textFormat = box->textFormat();
    for (const QAbstractButton* button : box->buttons()) seen_.buttons << button->text();
    if (inspect_) inspect_(*box);
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
      QTest::mouseClick(ok, Qt::LeftButton);
    } else {
      box->reject();
    }
  }

  int patienceMs_;
  std::function<void(QMessageBox& box)> inspect_;
  QTimer timer_;
  QElapsedTimer clock_;
  SeenBox seen_;
};
