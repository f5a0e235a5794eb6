#include "fieldwindow/log_slider.hpp"

#include <algorithm>
#include <cmath>

namespace fieldwindow {

namespace {

// Length sliders: positions per decade and decades on either side of the centre.
constexpr int kPerDecade = 100;
constexpr int kDecadesEachSide = 2;
// Count sliders: even counts up to this, and positions before duplicates go.
constexpr double kLargestCount = 100000;
constexpr int kCountPositions = 400;
constexpr int kPageStep = 10;

// Three significant digits: values a class can read and type back.
double roundToThreeDigits(double value) {
  // Divided by a whole power of ten, so that 0.264 is the double nearest to 0.264.
  const double digits = 2 - std::floor(std::log10(value));
  const double rounded = digits >= 0 ? std::round(value * std::pow(10.0, digits)) / std::pow(10.0, digits)
                                     : std::round(value / std::pow(10.0, -digits)) * std::pow(10.0, -digits);
  return std::isfinite(rounded) && rounded > 0 ? rounded : value;
}

}  // namespace

LogSlider::LogSlider(Kind kind, QWidget* parent) : QSlider(Qt::Horizontal, parent), kind_(kind) {
  setSingleStep(1);
  setPageStep(kPageStep);
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QAbstractSlider::valueChanged, this, &LogSlider::positionChanged);
  setNumber(kind == Kind::SourceCount ? 2 : 1);
}

double LogSlider::number() const { return setShown_ ? set_ : scale_.at(static_cast<std::size_t>(value())); }

void LogSlider::setNumber(double value) {
  set_ = value;
  setShown_ = true;
  if (kind_ == Kind::Length || scale_.empty()) buildScale(value);
  placing_ = true;
  setRange(0, static_cast<int>(scale_.size()) - 1);
  setValue(nearestPosition(value));
  placing_ = false;
}

void LogSlider::recentre() {
  if (kind_ == Kind::Length) setNumber(number());
}

void LogSlider::buildScale(double centre) {
  scale_.clear();
  if (kind_ == Kind::SourceCount) {
    const double halves = std::log(kLargestCount / 2);
    for (int k = 0; k <= kCountPositions; ++k) {
      const double count = 2 * std::round(std::exp(halves * k / kCountPositions));
      if (scale_.empty() || count > scale_.back()) scale_.push_back(count);
    }
    return;
  }
  const double magnitude = std::isfinite(centre) && centre != 0 ? std::fabs(centre) : 1.0;
  const int side = kPerDecade * kDecadesEachSide;
  for (int k = -side; k <= side; ++k) {
    const double value = k == 0 ? magnitude : roundToThreeDigits(magnitude * std::pow(10.0, double(k) / kPerDecade));
    // Near the ends of the double range the scale is cut short.
    if (!std::isfinite(value) || !std::isnormal(value)) continue;
    if (scale_.empty() || value > scale_.back()) scale_.push_back(value);
  }
  if (centre < 0) {
    std::reverse(scale_.begin(), scale_.end());
    for (double& value : scale_) value = -value;
  }
}

int LogSlider::nearestPosition(double value) const {
  if (kind_ == Kind::Length && !(std::isfinite(value) && value != 0)) return static_cast<int>(scale_.size()) / 2;
  const auto distance = [value](double s) {
    if (value > 0 && s > 0) return std::fabs(std::log(s / value));
    if (value < 0 && s < 0) return std::fabs(std::log(s / value));
    return std::fabs(s - value) + 1e300;
  };
  int best = 0;
  for (int i = 1; i < static_cast<int>(scale_.size()); ++i) {
    if (distance(scale_[static_cast<std::size_t>(i)]) < distance(scale_[static_cast<std::size_t>(best)])) best = i;
  }
  return best;
}

void LogSlider::positionChanged(int position) {
  if (placing_) return;
  setShown_ = false;
  emit numberChanged(scale_.at(static_cast<std::size_t>(position)));
}

}  // namespace fieldwindow
