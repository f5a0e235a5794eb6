#pragma once

// The cursor overlay of ui::PlotPanel, filling it (columns 79..720, rows
// 119..520 of the window): a cursor that reads the curve and a marker to
// measure from. It paints only its overlay; the plot itself is the window's
// retained canvas below it, so the overlay never reaches copies, saved
// pictures or prints. The context menu is the panel's.
//
// The pointer chooses the nearest plot point k (column 80 + k); a thin cursor
// line stands there and a readout box, placed where it covers neither the
// cursor nor the box `avoid` names, shows (comma locale):
//   "k = 462", "x = 57,75", "Amplitude = 3,98668081396752", "Intensität = 1"
// A left click sets the marker at the cursor's point; while it is set the
// readout adds "Δx = <x at cursor - x at marker>". With the focus (a click on
// the plot): Left/Right move the cursor by one point, Shift+Left/Right jump to
// the neighbouring local maximum, Delete removes the marker.
//
//   setCurve(drawn)       -> the cursor stays where it was (k kept), readout updated
//   clearCurve()          -> no cursor, no marker, no readout; pointChosen(-1)

#include <QRect>
#include <QStringList>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "interference/interference.hpp"

namespace ui {

class PlotView : public QWidget {
  Q_OBJECT

 public:
  // Fills `panel`, which lies over the plot rectangle.
  explicit PlotView(QWidget* panel);

  void setCurve(const interference::TWaveInput& input, const interference::TInterferenceCurve& curve);
  void clearCurve();
  void setDecimalSeparator(char32_t separator);
  // A rectangle of the window's plot, in window coordinates, that the readout keeps clear of.
  void setAvoid(const QRect& windowRect);

  // The plot point the cursor stands on, -1 when none; the marker's, -1 when none.
  int chosenPoint() const { return chosen_; }
  int markedPoint() const { return marked_; }
  // The readout's lines as shown; empty when there is no cursor.
  QStringList readoutLines() const;
  // The readout box in the view's coordinates; empty when there is no cursor.
  QRect readoutRect() const;

 signals:
  void pointChosen(int k);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void choose(int k);
  int pointAt(int viewX) const;

  struct Curve {
    std::array<double, interference::PointCount> x;
    std::array<double, interference::PointCount> amplitude;
    double graphHeight;
    std::vector<int> maxima;
  };
  std::optional<Curve> curve_;
  char32_t separator_;
  QRect avoid_;
  int chosen_ = -1;
  int marked_ = -1;
};

}  // namespace ui
