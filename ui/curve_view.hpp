#pragma once

// The curve of the "Wellenfeld" window as a widget (plot/curve_view.hpp draws
// it): resizable, sharp at any device pixel ratio, with the chosen point as
// its cursor. A click or a drag chooses the point under the pointer.
//
//   view.showCurve(input, curve)   -> drawn at the next paint; painted(revision)
//   view.setChosenPoint(207)       -> the cursor at x = 25,875 (the defaults)

#include <QWidget>

#include "plot/curve_view.hpp"

namespace ui {

class CurveView : public QWidget {
  Q_OBJECT

 public:
  explicit CurveView(QWidget* parent = nullptr);

  // A preview is marked as one until the exact curve replaces it.
  void showCurve(const interference::TWaveInput& input, const interference::TInterferenceCurve& curve,
                 bool preview = false);
  void setChosenPoint(int k);
  void setIntensity(bool on);
  // Drawn instead of the curve while set; nothing: the curve again.
  void setWhiteLight(std::shared_ptr<const field::WhiteLight> white);
  void setUnit(const QString& unit);
  void setThick(bool thick);
  void setDecimalSeparator(QChar separator);

  const plot::CurveViewScene& scene() const { return scene_; }
  bool hasCurve() const { return hasCurve_; }
  // Grows with every new curve; painted() tells which one reached the screen.
  quint64 revision() const { return revision_; }
  quint64 paintedRevision() const { return painted_; }

  QSize sizeHint() const override { return {640, 220}; }
  QSize minimumSizeHint() const override { return {240, 140}; }

 signals:
  void pointChosen(int k);
  void painted(quint64 revision);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void choose(double x);

  plot::CurveViewScene scene_;
  bool hasCurve_ = false;
  quint64 revision_ = 0;
  quint64 painted_ = 0;
};

}  // namespace ui
