#pragma once

// Whether the "Wellenfeld" window shows its values completely, read from the
// experiment's model and the views: the model has settled on the exact curve
// of the newest values (their white light included, when chosen), the curve
// view has painted it, the phasor chain is there and the field is drawn at its
// finest level.

#include <QObject>
#include <QSignalSpy>
#include <QTest>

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

// Counts the moments the picture becomes complete, from its construction on:
// the model and each view report their changes, and each change that makes
// an incomplete picture complete counts once.
class CompletionWatch : public QObject {
 public:
  explicit CompletionWatch(fieldwindow::FieldWindow* window) : window_(window), complete_(pictureComplete(window)) {
    connect(window->model(), &experiment::ExperimentModel::stateChanged, this, &CompletionWatch::check);
    connect(window->curveView(), &fieldwindow::CurveView::painted, this, &CompletionWatch::check);
    connect(window->phasorView(), &fieldwindow::PhasorView::chainShown, this, &CompletionWatch::check);
    connect(window->fieldView(), &fieldwindow::FieldView::pictureComplete, this, &CompletionWatch::check);
  }

  int count() const { return count_; }
  bool isEmpty() const { return count_ == 0; }
  // Until the picture has become complete once more, or `timeoutMs` has passed.
  bool wait(int timeoutMs) {
    const int before = count_;
    QElapsedTimer clock;
    clock.start();
    while (count_ == before) {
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
