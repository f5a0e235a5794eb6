#pragma once

// The cursor overlay of ui::PlotPanel, filling it (columns 79..720, rows
// 119..520 of the window): a cursor that reads the curve and a marker to
// measure from. It paints only its overlay; the plot itself is the window's
// retained canvas below it, so the overlay never reaches copies, saved
// pictures or prints. The context menu is the panel's.
//
// The pointer chooses the nearest plot point k (column 80 + k); a thin cursor
// line stands there and a readout box, placed where it covers neither the
// cursor nor the rectangles `avoid` names (the legend, the marker labels),
// shows numbers of at most six significant digits (comma locale):
//   "k = 462", "x = 57,75", "α = 29,9921°", "Amplitude = 3,98668", "Intensität = 1"
// with the angle alpha = arctan(x / |D|) from the axis, and for two sources
// also the path difference, "Gangunterschied = 1,000 λ" on the first maximum.
// A left click sets the marker at the cursor's point; within 4 pixels of a
// local maximum or minimum it snaps to that one, with Alt held it does not.
// While the marker is set the readout adds "Δx = <x at cursor - x at marker>".
// The plot takes the focus by a click or by Tab (after the window's other
// fields and buttons); with the focus: Left/Right move the cursor by one
// point, Shift+Left/Right jump to the neighbouring local maximum,
// Ctrl+Left/Right to the neighbouring local minimum, Space or Enter set the
// marker at the cursor, Delete removes it.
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
  // Rectangles of the window's plot, in window coordinates, that the readout keeps clear of.
  void setAvoid(const std::vector<QRect>& windowRects);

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
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void choose(int k);
  void mark(int k);
  int pointAt(int viewX) const;
  // The local maximum or minimum within 4 points of k nearest to it, or k
  // itself when there is none.
  int snapped(int k) const;

  struct Curve {
    interference::TWaveInput input;
    std::array<double, interference::PointCount> x;
    std::array<double, interference::PointCount> amplitude;
    double graphHeight;
    std::vector<int> maxima;
    std::vector<int> minima;
  };
  std::optional<Curve> curve_;
  char32_t separator_;
  std::vector<QRect> avoid_;
  int chosen_ = -1;
  int marked_ = -1;
  // A dotted frame shows the focus that came by Tab; a click shows the cursor instead.
  bool focusByKeyboard_ = false;
};

}  // namespace ui
