#pragma once

// The "Wellenfeld" window: the wave field of the last drawn curve, the phasor
// chain at one screen point and the screen picture. It is not modal and keeps
// to itself: closing it changes nothing in the main window, and it computes
// only while it is shown.
//
//   FieldWindow window(&model, &form);    -> a window of its own, owned by form,
//                                             showing what `model` holds
//   model.setDrawn(drawn)                  -> field framed anew; the chain at the
//                                             curve's highest point (1 .. 638)
//   window.setChosenPoint(100);            -> the chain at point 100; the field
//                                             is not recomputed
//   a click on the screen picture         -> the chain at the point clicked
//   window.close()                         -> every computation cancelled at once
//
// The field view has two modes, "Mittlere Amplitude" and "Momentaufnahme"; the
// snapshot can be animated ("Start"/"Anhalten") at a speed set with "Tempo".
// "Reihenfolge:" draws the phasors "von Rand zu Rand" of the row (the default:
// a minimum of a slit closes as a circle) or "wie gerechnet", in the order of
// the sum; the resultant is the same sum either way. Where the typed source
// count is not the one computed, the line of inputs says so:
//   "3 eingegeben, gerechnet mit 4 Quellen im Abstand 1, Wellenlänge 0,25, ..."
//
// The window's own curve (CurveView) and five sliders (SliderPanel)
// make it a workspace: while a slider moves, the curve is computed in the
// background (the newest value wins) and the field, the chain, the screen
// picture and the curve follow; released, the values go to the main window
// (experiment::ExperimentModel::inputsChosen), whose command then draws them.
// What is shown and when it is computed is the model's (experiment/experiment.hpp);
// the window lays out the controls and views and presents what the model holds.
//   a slider dragged to N = 6            -> curve of 6 sources in the window;
//                                           the main window unchanged
//   ... released                         -> the model's inputsChosen({"6", "0,25", ...})
//   the main window drawing the values shown -> nothing recomputed
// Where the exact curve takes longer than a dragged slider can wait (many
// sources), a preview in double precision (field::approximateCurve) is shown,
// marked "Vorschau", while the slider is held; released, or stepped by key,
// the exact curve follows its preview, and only the exact one settles the
// model. While a slider is held, the field stops at a level it can afford.
// "Längeneinheit" names the unit of all lengths; in nm, µm or mm a wavelength
// of 380 .. 780 nm draws the screen picture and the snapshot in its colour.
// "Weißes Licht" (only with a unit) adds 31 wavelengths from 400 to 700 nm
// (field/white_light.hpp) into the screen picture and the curve, computed in
// the background as the curve is. F11 shows the
// window full screen; "Projektor" draws for a projector; Ctrl+1/2/3, Ctrl+I and
// Ctrl+G work here as in the main window.

#include <QColor>
#include <QSize>
#include <QWidget>
#include <optional>

#include "experiment/experiment.hpp"
#include "interference/interference.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

namespace fieldwindow {

class CurveView;
class FieldView;
class PhasorView;
class ScreenPictureView;
class SliderPanel;

class FieldWindow : public QWidget {
  Q_OBJECT

 public:
  FieldWindow(experiment::ExperimentModel* model, QWidget* parent);

  FieldView* fieldView() const { return fieldView_; }
  PhasorView* phasorView() const { return phasorView_; }
  ScreenPictureView* screenPictureView() const { return screenView_; }
  CurveView* curveView() const { return curveView_; }
  SliderPanel* sliderPanel() const { return sliders_; }
  experiment::ExperimentModel* model() const { return model_; }
  // The values and the curve shown, live ones included.
  const std::optional<interference::TWaveInput>& input() const { return model_->input(); }
  const std::optional<interference::TInterferenceCurve>& curve() const { return model_->curve(); }
  // The curve shown is a preview, not yet the exact one.
  bool preview() const { return model_->preview(); }
  // The point the phasor chain belongs to; -1 before the first curve.
  int chosenPoint() const { return model_->chosenPoint(); }
  bool computing() const;
  // Stops what computes for the values shown, unless they are those just
  // handed to the main window.
  void cancelComputation();

 public slots:
  // k outside 0 .. 638 goes back to the curve's highest point.
  void setChosenPoint(int k);
  // F11: full screen and back.
  void toggleFullScreen();
  // Thick lines, larger text, black on white, for a projector.
  void setProjector(bool on);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void createControls();
  void createLayout();
  void connectControls();
  void connectModel();
  // Everything shown for the model's values.
  void showValues(experiment::ShownChange change);
  void showChosenPoint();
  void showWhiteLight();
  // Where the samples cannot show the pattern (white light: its shortest
  // wavelength), the curve says so instead of passing noise off as fringes.
  void showSamplingHint();
  // The model's intensity view in the window's curve.
  void showLayers();
  void stopComputing();
  void slidersMoved(const experiment::InputTexts& texts);
  void slidersChosen(const experiment::InputTexts& texts);
  void unitChanged();
  // The colour of the wavelength, where the unit gives one and it is visible.
  std::optional<QColor> light() const;
  // The screen picture and the snapshot in that colour.
  void showLight();
  void setModeFromButtons();
  void toggleAnimation();
  // The program's full number display for the inputs, and the readout's for
  // what is read off (positions, the resultant's length).
  QString number(double value) const;
  QString shortNumber(double value) const;

  experiment::ExperimentModel* model_;
  FieldView* fieldView_;
  PhasorView* phasorView_;
  ScreenPictureView* screenView_;
  QRadioButton* meanButton_;
  QRadioButton* snapshotButton_;
  QPushButton* animateButton_;
  QSlider* speedSlider_;
  QPushButton* fitButton_;
  QComboBox* chainOrder_;
  QLabel* status_;
  QLabel* inputs_;
  CurveView* curveView_;
  SliderPanel* sliders_;
  QComboBox* unit_;
  QCheckBox* projector_;
  QSize sizeBeforeProjector_;
  QCheckBox* whiteLight_;

  char32_t separator_;
};

}  // namespace fieldwindow
