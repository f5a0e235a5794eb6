#include "analysis/screen_step.hpp"

#include <cmath>

namespace analysis {

std::optional<double> fittingScreenStep(const interference::TWaveInput& input) {
  const double lambda = input.WaveLength;
  const double d = input.SourceSpacing;
  const double D = input.ScreenDistance;
  if (!(lambda > 0 && d > 0 && D > 0)) return std::nullopt;
  double sine = 0;
  if (2 * lambda / d < 1) {
    sine = 2 * lambda / d;
  } else if (lambda / d < 1) {
    sine = lambda / d;
  } else {
    const double width = 2 * static_cast<double>(interference::sourcesPerHalf(input.SourceCount)) * d;
    sine = lambda / width;
  }
  if (!(sine > 0 && sine < 1)) return std::nullopt;
  const double x = D * std::tan(std::asin(sine));
  const double step = x / kFittedPoint;
  if (!std::isfinite(step) || !std::isnormal(step)) return std::nullopt;
  // Divided by a whole power of ten, so that 0.113 is the double nearest to 0.113.
  const double digits = 2 - std::floor(std::log10(step));
  const double rounded = digits >= 0 ? std::round(step * std::pow(10.0, digits)) / std::pow(10.0, digits)
                                     : std::round(step / std::pow(10.0, -digits)) * std::pow(10.0, -digits);
  return std::isnormal(rounded) ? std::optional<double>(rounded) : std::nullopt;
}

}  // namespace analysis
