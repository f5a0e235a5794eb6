#pragma once

// The phasor chain ("Zeiger") of the "Wellenfeld" window for one screen point,
// as plot/phasor_picture.hpp draws it. The chain of a large row is computed in
// the background; a new point cancels the old one at once.
//
//   view.showPoint(input, X[462], D, "Punkt 462, x = 57,75", "Amplitude 3,98668081396752")
//     -> within milliseconds for the defaults: four arrows and the red resultant

#include <QString>
#include <QWidget>
#include <optional>

#include "field/field.hpp"
#include "experiment/background_worker.hpp"

namespace fieldwindow {

class PhasorView : public QWidget {
  Q_OBJECT

 public:
  explicit PhasorView(QWidget* parent = nullptr);

  void showPoint(const interference::TWaveInput& input, double x, double z, const QString& caption,
                 const QString& resultantText);
  // The chain of an arrangement of slits (field::arrangementPhasorChainAt):
  // from edge to edge, or with the second order one link per slit.
  void showArrangementPoint(const interference::Arrangement& arrangement, double x, double z, const QString& caption,
                            const QString& resultantText);
  // From edge to edge of the row (the default) or in the order of the sum
  // (for an arrangement: by slit); the chain of the point shown is computed anew.
  void setChainOrder(field::ChainOrder order);
  field::ChainOrder chainOrder() const { return order_; }
  // Thick lines and larger text, for a projector.
  void setThick(bool thick);
  bool thick() const { return thick_; }

  // The chain shown, once computed.
  const std::optional<field::PhasorChain>& chain() const { return chain_; }
  QString resultantText() const { return resultantText_; }
  bool computing() const { return worker_.busy(); }
  void cancelComputation();

  QSize sizeHint() const override { return {300, 400}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // The point and its texts, for either model: the chain of the model set
  // just before is computed anew.
  void showAt(double x, double z, const QString& caption, const QString& resultantText);
  void request();
  void chainArrived(const experiment::WorkResult& result);
  void failed(const experiment::WorkFailure& failure);

  interference::TWaveInput input_{};
  std::optional<interference::Arrangement> arrangement_;
  double x_ = 0;
  double z_ = 0;
  field::ChainOrder order_ = field::ChainOrder::EdgeToEdge;
  bool hasPoint_ = false;
  bool pending_ = false;
  bool thick_ = false;
  QString caption_;
  QString resultantText_;
  QString failure_;
  std::optional<field::PhasorChain> chain_;

  // Last member: joined before the rest of the widget goes.
  experiment::BackgroundWorker worker_;
};

}  // namespace fieldwindow
