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
// "Reihenfolge:" draws the phasors "von Rand zu Rand" of the row (the default:
// a minimum of a slit closes as a circle) or "wie gerechnet", in the order of
// the sum; the resultant is the same sum either way. Where the typed source
// count is not the one computed, the line of inputs says so:
//   "3 eingegeben, gerechnet mit 4 Quellen im Abstand 1, Wellenlänge 0,25, ..."
//
// The window's own curve (ui::CurveView) and five sliders (ui::SliderPanel)
// make it a workspace: while a slider moves, the curve is computed in the
// background (the newest value wins) and the field, the chain, the screen
// picture and the curve follow; released, the values go to the main window
// (inputsChosen), whose command then draws them. Once the curve, the chain and
// the finest field of the values shown are drawn: pictureComplete().
//   a slider dragged to N = 6            -> curve of 6 sources in the window;
//                                           the main window unchanged
//   ... released                         -> inputsChosen({"6", "0,25", ...})
//   showCurve() with the values shown    -> nothing recomputed
// Where the exact curve takes longer than a dragged slider can wait (many
// sources), a preview in double precision (field::approximateCurve) is shown,
// marked "Vorschau", while the slider is held; released, or stepped by key,
// the exact curve follows its preview, and only the exact one completes the
// picture. While a slider is held, the field stops at a level it can afford.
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
#include <array>
#include <optional>
#include <utility>

#include "interference/interference.hpp"
#include "ui/background_worker.hpp"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

namespace ui {

class CurveView;
class FieldView;
class PhasorView;
class ScreenPictureView;
class SliderPanel;

class FieldWindow : public QWidget {
  Q_OBJECT

 public:
  explicit FieldWindow(QWidget* parent = nullptr);

  FieldView* fieldView() const { return fieldView_; }
  PhasorView* phasorView() const { return phasorView_; }
  ScreenPictureView* screenPictureView() const { return screenView_; }
  CurveView* curveView() const { return curveView_; }
  SliderPanel* sliderPanel() const { return sliders_; }
  // The values and the curve shown, live ones included.
  const std::optional<interference::TWaveInput>& input() const { return input_; }
  const std::optional<interference::TInterferenceCurve>& curve() const { return curve_; }
  // The curve shown is a preview, not yet the exact one.
  bool preview() const { return preview_; }
  // The point the phasor chain belongs to; -1 before the first curve.
  int chosenPoint() const { return chosen_; }
  bool computing() const;
  // Stops what computes for the values shown, unless they are those just
  // handed to the main window.
  void cancelComputation();

 public slots:
  void showCurve(const interference::TWaveInput& input, const interference::TInterferenceCurve& curve);
  // k outside 0 .. 638 goes back to the curve's highest point.
  void setChosenPoint(int k);
  void setIntensity(bool on);
  // F11: full screen and back.
  void toggleFullScreen();
  // Thick lines, larger text, black on white, for a projector.
  void setProjector(bool on);
  // White light in the screen picture and the curve; needs a length unit.
  void setWhiteLight(bool on);

 signals:
  // Texts for Edit1..Edit5, as the number display writes them.
  void inputsChosen(const std::array<QString, 5>& texts);
  void pictureComplete();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void showChosenPoint();
  void stopComputing();
  // Everything shown for these values; `fresh` frames the chain anew at the
  // curve's highest point.
  void showValues(const interference::TWaveInput& input, const interference::TInterferenceCurve& curve, bool fresh,
                  bool preview);
  void slidersMoved(const std::array<QString, 5>& texts);
  void slidersChosen(const std::array<QString, 5>& texts);
  void requestLiveCurve(const interference::TWaveInput& input);
  void liveCurveFinished();
  void liveCurveArrived(const WorkResult& result);
  void liveFailed(const WorkFailure& failure);
  void checkComplete();
  void unitChanged();
  // The colour of the wavelength, where the unit gives one and it is visible.
  std::optional<QColor> light() const;
  // The screen picture and the snapshot in that colour.
  void showLight();
  double nanometresPerUnit() const;
  // White light for the values shown, when chosen: computed in the background,
  // shown when it arrives.
  void requestWhiteLight();
  void whiteLightArrived(const WorkResult& result);
  void whiteLightFinished();
  void whiteLightFailed(const WorkFailure& failure);
  bool whiteLightComplete() const;
  std::optional<interference::TWaveInput> read(const std::array<QString, 5>& texts) const;
  void setModeFromButtons();
  void toggleAnimation();
  // The program's full number display for the inputs, and the readout's for
  // what is read off (positions, the resultant's length).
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
  QComboBox* chainOrder_;
  QLabel* status_;
  QLabel* inputs_;
  CurveView* curveView_;
  SliderPanel* sliders_;
  QComboBox* unit_;
  QCheckBox* projector_;
  QSize sizeBeforeProjector_;
  QCheckBox* whiteLight_;

  std::optional<interference::TWaveInput> input_;
  std::optional<interference::TInterferenceCurve> curve_;
  bool preview_ = false;
  int chosen_ = -1;
  char32_t separator_;
  // The values last handed to the main window, whose curve comes back here.
  std::optional<interference::TWaveInput> handedOver_;
  // The newest slider values, waiting for the curve under way to end.
  std::optional<interference::TWaveInput> waitingInput_;
  // The values of the newest live request, and whether it computes the exact curve.
  std::optional<interference::TWaveInput> requested_;
  bool requestedExact_ = true;
  // The live request whose curve is shown, and whether its picture is complete.
  quint64 shownRequest_ = 0;
  bool completeSent_ = false;
  // The values and unit of the white light shown, and whether newer ones wait
  // for the white light under way while a slider is held.
  std::optional<std::pair<interference::TWaveInput, double>> whiteShown_;
  // The values and unit of the newest white light asked of the worker.
  std::optional<std::pair<interference::TWaveInput, double>> whiteRequested_;
  bool whiteWaiting_ = false;

  // Last members: joined before the rest of the window goes.
  BackgroundWorker whiteWorker_;
  BackgroundWorker curveWorker_;
};

}  // namespace ui
