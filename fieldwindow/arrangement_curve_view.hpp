#pragma once

// The curve of an arrangement of slits in the "Wellenfeld" window, as
// plot/arrangement_view.hpp draws it, with its markers and the chosen point
// as cursor. A click or a drag chooses the point under the pointer.
//
//   view.showCurve(arrangement, curve, false)  -> drawn at the next paint
//   a click at the frame's middle              -> pointChosen((P - 1) / 2)

#include <QWidget>

#include "plot/arrangement_view.hpp"

namespace fieldwindow {

class ArrangementCurveView : public QWidget {
  Q_OBJECT

 public:
  explicit ArrangementCurveView(QWidget* parent = nullptr);

  void showCurve(const interference::Arrangement& arrangement, const interference::ArrangementCurve& curve,
                 bool preview);
  void setChosenPoint(int k);
  void setIntensity(bool on);
  void setUnit(const QString& unit);
  void setThick(bool thick);
  void setDecimalSeparator(QChar separator);

  const plot::ArrangementViewScene& scene() const { return scene_; }
  bool hasCurve() const { return hasCurve_; }

  QSize sizeHint() const override { return {640, 220}; }
  QSize minimumSizeHint() const override { return {240, 140}; }

 signals:
  void pointChosen(int k);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void choose(double x);

  plot::ArrangementViewScene scene_;
  bool hasCurve_ = false;
};

}  // namespace fieldwindow
