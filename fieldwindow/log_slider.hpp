#pragma once

// A slider ("Regler") on a logarithmic scale for one input of the "Wellenfeld"
// window. Its integer positions index a table of values, so arrows and Page
// Up/Down step by equal ratios and every value it produces is a valid input.
//
//   LogSlider lengths(LogSlider::Kind::Length, parent);
//   lengths.setNumber(0.25)     -> centred: 0,0025 .. 25 (two decades either
//                                  side), number() == 0.25 exactly
//   one step right              -> 0.264 (three significant digits, 2.3 % up)
//   lengths.recentre()          -> the same value, now in the middle again
//
//   LogSlider counts(LogSlider::Kind::SourceCount, parent);
//   counts.setNumber(4)         -> even counts 2, 4, 6, ... 100 000 on a fixed
//                                  scale, fine where counts are small
//   counts.setNumber(7)         -> number() == 7 (what was typed) at the
//                                  position of 8, the count it acts as
//
// A value of zero or below has no logarithm: such a length slider runs over
// 0,01 .. 100 around 1, and its number stays the typed one until moved; a
// negative one keeps its sign.

#include <QSlider>
#include <vector>

namespace fieldwindow {

class LogSlider : public QSlider {
  Q_OBJECT

 public:
  enum class Kind { SourceCount, Length };

  LogSlider(Kind kind, QWidget* parent = nullptr);

  Kind kind() const { return kind_; }
  // The value at the slider's position, or the one last set when the slider
  // has not moved since.
  double number() const;
  // Places the slider at `value` (a length slider centred on it).
  void setNumber(double value);
  // A length slider centred on its present value; a count slider keeps its scale.
  void recentre();
  // The values the positions stand for, lowest first.
  const std::vector<double>& scale() const { return scale_; }

 signals:
  // The slider moved to a new value, by drag, key, wheel or click.
  void numberChanged(double value);

 private:
  void buildScale(double centre);
  int nearestPosition(double value) const;
  void positionChanged(int position);

  Kind kind_;
  std::vector<double> scale_;
  // The value set from outside, valid until the slider moves.
  double set_ = 0;
  bool setShown_ = false;
  bool placing_ = false;
};

}  // namespace fieldwindow
