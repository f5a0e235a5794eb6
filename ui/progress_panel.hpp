#pragma once

// What a long computation shows over the plot rectangle: a progress bar with
// the percentage done and the button "Abbrechen". Hidden until shown.
//
//   ProgressPanel panel(&window);   -> hidden, centred over the plot rectangle
//   panel.setProgress(0.4267)       -> the bar reads "42,6 %" (German locale)
//   panel.setProgress(1.0)          -> "100,0 %"
//   a click on "Abbrechen"          -> cancelRequested()

#include <QWidget>

class QProgressBar;
class QPushButton;

namespace ui {

class ProgressPanel : public QWidget {
  Q_OBJECT

 public:
  explicit ProgressPanel(QWidget* window);

  // share: 0.0 .. 1.0 of the computation done.
  void setProgress(double share);

  QProgressBar* bar() const { return bar_; }
  QPushButton* cancelButton() const { return cancelButton_; }

 signals:
  void cancelRequested();

 private:
  QProgressBar* bar_;
  QPushButton* cancelButton_;
};

}  // namespace ui
