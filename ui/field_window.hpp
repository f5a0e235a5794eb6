#pragma once

// The "Wellenfeld" window: the wave field of the last drawn curve, the phasor
// chain at one screen point and the screen picture. It is not modal and keeps
// to itself: closing it changes nothing in the main window, and it computes
// only while it is shown.
//
//   FieldWindow window(&form);            -> a window of its own, owned by form
//   window.showCurve(input, curve);        -> field framed anew; the chain at the
//                                             curve's highest point (1 .. 638)
//   window.setChosenPoint(100);            -> the chain at point 100; the field
//                                             is not recomputed
//   a click on the screen picture         -> the chain at the point clicked
//   window.close()                         -> every computation cancelled at once
//
// The field view has two modes, "Mittlere Amplitude" and "Momentaufnahme"; the
// snapshot can be animated ("Start"/"Anhalten") at a speed set with "Tempo".

#include <QWidget>
#include <optional>

#include "interference/interference.hpp"

class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

namespace ui {

class FieldView;
class PhasorView;
class ScreenPictureView;

class FieldWindow : public QWidget {
  Q_OBJECT

 public:
  explicit FieldWindow(QWidget* parent = nullptr);

  FieldView* fieldView() const { return fieldView_; }
  PhasorView* phasorView() const { return phasorView_; }
  ScreenPictureView* screenPictureView() const { return screenView_; }
  // The point the phasor chain belongs to; -1 before the first curve.
  int chosenPoint() const { return chosen_; }
  bool computing() const;
  void cancelComputation();

 public slots:
  void showCurve(const interference::TWaveInput& input, const interference::TInterferenceCurve& curve);
  // k outside 0 .. 638 goes back to the curve's highest point.
  void setChosenPoint(int k);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void showChosenPoint();
  void setModeFromButtons();
  void toggleAnimation();
  // The program's full number display, and a short one for positions.
  QString number(double value) const;
  QString shortNumber(double value) const;

  FieldView* fieldView_;
  PhasorView* phasorView_;
  ScreenPictureView* screenView_;
  QRadioButton* meanButton_;
  QRadioButton* snapshotButton_;
  QPushButton* animateButton_;
  QSlider* speedSlider_;
  QPushButton* fitButton_;
  QLabel* status_;
  QLabel* inputs_;

  std::optional<interference::TWaveInput> input_;
  std::optional<interference::TInterferenceCurve> curve_;
  int chosen_ = -1;
  char32_t separator_;
};

}  // namespace ui
