#include <cmath>

#include "analysis/analysis.hpp"
#include "analysis/internal/nearest_rounding.hpp"

namespace analysis {

using internal::kMaximumOrders;
using internal::NearestRounding;

std::vector<PathDifferenceMaximum> pathDifferenceMaxima(const interference::TWaveInput& input) {
  const NearestRounding rounding;
  std::vector<PathDifferenceMaximum> maxima;
  const double lambda = input.WaveLength;
  const double d = input.SourceSpacing;
  if (interference::sourcesPerHalf(input.SourceCount) != 1 || !(lambda > 0) || !(d > 0)) return maxima;
  const double c = d / 2;
  const double distanceSquared = input.ScreenDistance * input.ScreenDistance;
  for (int m = 0; m < kMaximumOrders; ++m) {
    const double a = m * lambda / 2;
    if (!(a < c)) break;
    // (c - a)(c + a) keeps its digits where a comes close to c.
    const double bSquared = (c - a) * (c + a);
    maxima.push_back({m, a * std::sqrt(1 + distanceSquared / bSquared)});
  }
  return maxima;
}

std::vector<PathDifferenceMaximum> pathDifferenceMaximaOnScreen(const interference::TWaveInput& input,
                                                                double graphWidth) {
  std::vector<PathDifferenceMaximum> maxima = pathDifferenceMaxima(input);
  std::erase_if(maxima, [graphWidth](const PathDifferenceMaximum& maximum) {
    return !(maximum.position <= graphWidth);
  });
  return maxima;
}

double pathDifferenceInWavelengths(const interference::TWaveInput& input, double x) {
  const NearestRounding rounding;
  const double c = input.SourceSpacing / 2;
  const double D = input.ScreenDistance;
  const double r1 = std::hypot(x + c, D);
  const double r2 = std::hypot(x - c, D);
  // r1 - r2 = ((x + c)^2 - (x - c)^2) / (r1 + r2), without the cancellation of
  // two nearly equal distances.
  const double sum = r1 + r2;
  const double difference = sum > 0 ? 4 * x * c / sum : 0;
  return difference / input.WaveLength;
}

}  // namespace analysis
