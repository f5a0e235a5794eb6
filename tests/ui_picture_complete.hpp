#pragma once

// Whether the "Wellenfeld" window shows its values completely, read from the
// experiment's model and the views: the model has settled on the exact curve
// of the newest values (their white light included, when chosen), the curve
// view has painted it, the phasor chain is there and the field is drawn at its
// finest level. The views tell nobody of their progress; a watch reads their
// state between any two events the window's thread handles.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QTest>
#include <functional>
#include <utility>

#include "experiment/experiment.hpp"
#include "fieldwindow/curve_view.hpp"
#include "fieldwindow/field_view.hpp"
#include "fieldwindow/fieldwindow.hpp"
#include "fieldwindow/phasor_view.hpp"

inline bool pictureComplete(const fieldwindow::FieldWindow* window) {
  const fieldwindow::CurveView* curve = window->curveView();
  const fieldwindow::PhasorView* phasors = window->phasorView();
  return window->isVisible() && window->model()->settled() && curve->paintedRevision() == curve->revision() &&
         phasors->chain() && !phasors->computing() && window->fieldView()->complete();
}

// Runs `look` before the window's thread handles any event, and so after each
// one it handled: whatever a result arriving, a paint or a timer changes is
// seen before the next event can change it again. Call look() once more before
// reading what it gathered. Lives no longer than what `look` reads.
//   EveryEvent painted([&] { if (view->paintedRevision() != seen) ... });
class EveryEvent : public QObject {
 public:
  explicit EveryEvent(std::function<void()> look) : look_(std::move(look)) {
    QCoreApplication::instance()->installEventFilter(this);
  }

  void look() { look_(); }

 protected:
  bool eventFilter(QObject*, QEvent*) override {
    look_();
    return false;
  }

 private:
  std::function<void()> look_;
};

// Each paint of a new curve revision of `view`, told to `painted` once, in
// the order painted.
class PaintWatch : public EveryEvent {
 public:
  PaintWatch(const fieldwindow::CurveView* view, std::function<void(quint64)> painted)
      : EveryEvent([this] { check(); }), view_(view), seen_(view->paintedRevision()), painted_(std::move(painted)) {}

 private:
  void check() {
    if (view_->paintedRevision() == seen_) return;
    seen_ = view_->paintedRevision();
    painted_(seen_);
  }

  const fieldwindow::CurveView* view_;
  quint64 seen_;
  std::function<void(quint64)> painted_;
};

// Counts the moments the picture becomes complete, from its construction on:
// each change that makes an incomplete picture complete counts once.
class CompletionWatch : public EveryEvent {
 public:
  explicit CompletionWatch(fieldwindow::FieldWindow* window)
      : EveryEvent([this] { check(); }), window_(window), complete_(pictureComplete(window)) {}

  int count() {
    look();
    return count_;
  }
  bool isEmpty() { return count() == 0; }
  // Until the picture has become complete once more, or `timeoutMs` has passed.
  bool wait(int timeoutMs) {
    const int before = count();
    QElapsedTimer clock;
    clock.start();
    while (count() == before) {
      if (clock.elapsed() > timeoutMs) return false;
      QTest::qWait(5);
    }
    return true;
  }

 private:
  void check() {
    const bool now = pictureComplete(window_);
    if (now && !complete_) ++count_;
    complete_ = now;
  }

  fieldwindow::FieldWindow* window_;
  bool complete_;
  int count_ = 0;
};
