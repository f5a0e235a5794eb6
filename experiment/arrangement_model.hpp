#pragma once

// The arrangement of slits the "Wellenfeld" window shows (interference/
// arrangement.hpp), owned in one place: its values as typed, what reading them
// gave, the curve shown (the exact one, or its preview while a slider is
// held) and the point the phasors belong to. Its curve is computed on one
// long-lived worker (experiment/background_worker.hpp) by the policy of the
// row's sliders (experiment/experiment.hpp): the newest values win; while a
// slider is held, a curve under way is finished first and one too slow for
// a drag is shown as a preview (field::approximateArrangementCurve); a
// release asks for the exact curve of the last values.
//
//   ArrangementModel model;
//   model.edit({"2", "0,0005", "1000", "0,1", "0,05", "0,005"}, U',', false)
//                          -> true at once; then, through the event loop,
//                             shownChanged(true): curve() is computeArrangement's
//                             of K 2, b 0.005, M 200 to the bit; the chosen
//                             point at its highest point
//   model.edit(texts of M 2000, ..., true)   (a slider held)
//                          -> a preview: preview() true, settled() false
//   model.release()        -> the exact curve follows; settled() once it is shown
//   model.edit({"0", ...}, U',', false)
//                          -> false; statusMessage("Die Anzahl der Spalte muss mindestens 1 sein, nicht 0.");
//                             texts() hold "0", what is shown stays
//   model.edit({"x", ...}, U',', false)
//                          -> false; statusMessage("'x' ist kein gültiger Integerwert")
//   a wavelength of 0      -> statusMessage("Gleitkommadivision durch Null."), the curve stays
//   model.setWhiteLight(true, 1e6)   (lengths in mm)
//                          -> 31 wavelengths from 400 to 700 nm for the curve
//                             shown, in the background: whiteLightChanged(),
//                             whiteLight() non-null; settled() waits for it

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

#include "curvetext/arrangement_inputs.hpp"
#include "experiment/background_worker.hpp"
#include "field/white_light.hpp"
#include "interference/interference.hpp"

namespace experiment {

class ArrangementModel : public QObject {
  Q_OBJECT

 public:
  explicit ArrangementModel(QObject* parent = nullptr);
  ~ArrangementModel() override;

  // Values typed, moved to by a slider (`held` while the mouse holds it) or
  // opened: kept as typed, read with the window's conversions and computed.
  // False, with the reason in statusMessage, when they cannot be computed;
  // what is shown then stays.
  bool edit(const curvetext::ArrangementTexts& texts, char32_t separator, bool held);
  // The slider let go: the last values are computed exactly, whatever is under way.
  void release();
  void setHeld(bool held) { held_ = held; }

  const curvetext::ArrangementTexts& texts() const { return texts_; }
  char32_t separator() const { return separator_; }
  // The values and the curve shown.
  const std::optional<interference::Arrangement>& arrangement() const { return arrangement_; }
  const std::optional<interference::ArrangementCurve>& curve() const { return curve_; }
  bool preview() const { return preview_; }
  // The point the phasor chain belongs to, 0 .. P - 1; -1 before the first curve.
  int chosenPoint() const { return chosen_; }
  // k outside 0 .. P - 1 goes back to the curve's highest point.
  void setChosenPoint(int k);

  // White light for the values shown, with lengths in this unit (nanometres
  // per unit); none without a unit or while off.
  void setWhiteLight(bool on, double nanometresPerUnit);
  // The white light shown, perhaps of values left behind while newer ones compute.
  const std::shared_ptr<const field::ArrangementWhiteLight>& whiteLight() const { return white_; }

  // Nothing of what computes arrives any more.
  void cancel();
  bool busy() const { return worker_.busy() || whiteWorker_.busy(); }
  // The exact curve of the newest readable values is shown.
  bool settled() const;

 signals:
  // newValues: not the exact curve after its own preview.
  void shownChanged(bool newValues);
  void chosenPointChanged();
  // Why the values cannot be computed, in German.
  void statusMessage(const QString& text);
  void whiteLightChanged();

 private:
  void request(const interference::Arrangement& arrangement);
  void arrived(const WorkResult& result);
  void failed(const WorkFailure& failure);
  void finished();
  bool whiteWanted() const { return whiteOn_ && unit_ > 0; }
  void requestWhiteLight();
  void whiteArrived(const WorkResult& result);
  void whiteFailed(const WorkFailure& failure);
  void whiteFinished();
  bool whiteComplete() const;

  curvetext::ArrangementTexts texts_;
  char32_t separator_ = U',';
  std::optional<interference::Arrangement> arrangement_;
  std::optional<interference::ArrangementCurve> curve_;
  bool preview_ = false;
  int chosen_ = -1;
  bool held_ = false;
  // The newest values, waiting for the curve under way to end.
  std::optional<interference::Arrangement> waiting_;
  // The values of the newest request, and whether it computes the exact curve.
  std::optional<interference::Arrangement> requested_;
  bool requestedExact_ = true;
  quint64 shownRequest_ = 0;

  using LightValues = std::pair<interference::Arrangement, double>;
  bool whiteOn_ = false;
  double unit_ = 0;
  std::shared_ptr<const field::ArrangementWhiteLight> white_;
  std::optional<LightValues> whiteShown_;
  std::optional<LightValues> whiteRequested_;
  bool whiteWaiting_ = false;

  // Last members: joined before the rest of the model goes.
  BackgroundWorker whiteWorker_;
  BackgroundWorker worker_;
};

// The same arrangement to the bit (a step of -0 is not one of 0).
bool sameArrangement(const interference::Arrangement& a, const interference::Arrangement& b);

}  // namespace experiment
