#include "analysis/analysis.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "analysis/internal/nearest_rounding.hpp"

namespace analysis {

namespace {

using interference::PointCount;
using internal::kMaximumOrders;
using internal::NearestRounding;

// D tan(asin(s)) as D s / sqrt((1 - s)(1 + s)) in the extended format, rounded
// once to double at the end: only correctly rounded operations, so every
// system's C library gives the same bits (their tan and asin differ in the
// last bit), and in a sample of 3000 sines every result was the correctly
// rounded one, which neither tan(asin(s)) nor the same formula in doubles
// achieves. A position beyond the double range is an infinity, as before.
double farField(double distance, double sine) {
  using exact::fpu::Extended;
  const Extended s = sine;
  return static_cast<double>(distance * s / exact::fpu::squareRoot((1 - s) * (1 + s)));
}

}  // namespace

std::string sourceCountNote(int sourceCount) {
  const std::int64_t computed = 2 * interference::sourcesPerHalf(sourceCount);
  if (computed == sourceCount) return {};
  return std::to_string(sourceCount) + " eingegeben, gerechnet mit " + std::to_string(computed) + " Quellen";
}

double relativeIntensity(double amplitude, double graphHeight) {
  const NearestRounding rounding;
  const double ratio = amplitude / graphHeight;
  return ratio * ratio;
}

interference::TInterferenceCurve intensityCurve(const interference::TInterferenceCurve& curve) {
  const NearestRounding rounding;
  interference::TInterferenceCurve intensity = curve;
  for (int k = 0; k < PointCount; ++k) {
    const double ratio = curve.Amplitude[k] / curve.GraphHeight;
    const double height = std::trunc(398 * (ratio * ratio));
    intensity.Height[k] = std::min(height, kIntensityHeightLimit);
  }
  return intensity;
}

std::vector<int> localMaxima(const interference::TInterferenceCurve& curve) {
  const NearestRounding rounding;
  const auto& a = curve.Amplitude;
  const double noise = std::isfinite(curve.GraphHeight) ? std::abs(curve.GraphHeight) * kFlatness : 0;
  const auto higher = [noise](double x, double y) { return x - y > noise; };
  std::vector<int> maxima;
  if (higher(a[0], a[1])) maxima.push_back(0);
  for (int k = 1; k <= PointCount - 2; ++k) {
    if (!higher(a[k], a[k - 1])) continue;
    // To the end of the flat stretch that starts here.
    int end = k;
    while (end + 1 < PointCount && !higher(a[end + 1], a[end]) && !higher(a[end], a[end + 1])) ++end;
    if (end == PointCount - 1 || higher(a[end], a[end + 1])) maxima.push_back(k);
    k = end;
  }
  return maxima;
}

std::vector<int> localMinima(const interference::TInterferenceCurve& curve) {
  const auto& a = curve.Amplitude;
  std::vector<int> minima;
  if (a[0] < a[1]) minima.push_back(0);
  for (int k = 1; k <= PointCount - 2; ++k) {
    if (a[k] < a[k - 1] && a[k] <= a[k + 1]) minima.push_back(k);
  }
  return minima;
}

int neighbouringMaximum(const std::vector<int>& maxima, int k, bool right) {
  if (right) {
    const auto next = std::upper_bound(maxima.begin(), maxima.end(), k);
    return next == maxima.end() ? -1 : *next;
  }
  const auto next = std::lower_bound(maxima.begin(), maxima.end(), k);
  return next == maxima.begin() ? -1 : *(next - 1);
}

std::vector<GratingMaximum> gratingMaxima(const interference::TWaveInput& input) {
  const NearestRounding rounding;
  std::vector<GratingMaximum> maxima;
  const double lambda = input.WaveLength;
  const double d = input.SourceSpacing;
  const double D = input.ScreenDistance;
  if (!(lambda > 0) || !(d > 0)) return maxima;
  for (int m = 0; m < kMaximumOrders; ++m) {
    const double path = m * lambda;
    const double sine = path / d;
    if (!(sine < 1)) break;
    maxima.push_back({m, farField(D, sine), path * D / d});
  }
  return maxima;
}

std::vector<GratingMaximum> gratingMaximaOnScreen(const interference::TWaveInput& input, double graphWidth) {
  std::vector<GratingMaximum> maxima = gratingMaxima(input);
  std::erase_if(maxima, [graphWidth](const GratingMaximum& maximum) { return !(maximum.exact <= graphWidth); });
  return maxima;
}

std::vector<EnvelopeMinimum> envelopeMinima(const interference::TWaveInput& input) {
  const NearestRounding rounding;
  std::vector<EnvelopeMinimum> minima;
  const std::int64_t n = 2 * interference::sourcesPerHalf(input.SourceCount);
  const double lambda = input.WaveLength;
  const double d = input.SourceSpacing;
  if (n < 3 || !(lambda > 0) || !(d > 0)) return minima;
  const double width = static_cast<double>(n) * d;
  for (std::int64_t m = 1; minima.size() < kMaximumOrders; ++m) {
    const double sine = static_cast<double>(m) * lambda / width;
    if (!(sine < 1)) break;
    if (m % n == 0) continue;
    minima.push_back({static_cast<int>(m), farField(input.ScreenDistance, sine)});
  }
  return minima;
}

}  // namespace analysis
