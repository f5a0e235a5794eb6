#include "analysis/arrangement_markers.hpp"

#include <algorithm>
#include <cmath>

#include "analysis/analysis.hpp"
#include "analysis/internal/nearest_rounding.hpp"

namespace analysis {

namespace {

// The sine of the angle under which the point at x is seen from the axis.
double sineAt(double x, double distance) { return x / std::hypot(x, distance); }

// The whole numbers m, from the left, with lo <= m <= hi, at most kMostMarkers
// of them; the bounds are widened by one so that the caller's exact test decides.
template <class Visit>
void forOrders(double lo, double hi, Visit&& visit) {
  constexpr double kLimit = 2e9;
  const double first = std::clamp(std::floor(lo) - 1, -kLimit, kLimit);
  const double last = std::clamp(std::ceil(hi) + 1, -kLimit, kLimit);
  int found = 0;
  for (double m = first; m <= last && found < kMostMarkers; ++m) {
    if (visit(static_cast<int>(m))) ++found;
  }
}

bool usable(double value) { return std::isfinite(value) && value > 0; }

bool hasEnvelope(const interference::Arrangement& a) {
  return a.SourcesPerSlit >= 2 && usable(a.SlitWidth) && usable(a.WaveLength) && std::isfinite(a.ScreenDistance) &&
         a.ScreenDistance != 0;
}

}  // namespace

std::vector<int> curveMaxima(const interference::ArrangementCurve& curve) {
  const internal::NearestRounding rounding;
  const std::vector<double>& a = curve.Amplitude;
  const int count = static_cast<int>(a.size());
  const double noise = std::isfinite(curve.GraphHeight) ? std::abs(curve.GraphHeight) * kFlatness : 0;
  const auto higher = [noise](double x, double y) { return x - y > noise; };
  std::vector<int> maxima;
  for (int k = 1; k + 1 < count; ++k) {
    if (!higher(a[k], a[k - 1])) continue;
    // To the end of the flat stretch that starts here.
    int end = k;
    while (end + 1 < count && !higher(a[end + 1], a[end]) && !higher(a[end], a[end + 1])) ++end;
    if (end + 1 < count && higher(a[end], a[end + 1])) maxima.push_back(k);
    k = end;
  }
  return maxima;
}

std::vector<SlitMaximum> slitMaxima(const interference::Arrangement& a, double from, double to) {
  const internal::NearestRounding rounding;
  std::vector<SlitMaximum> maxima;
  const double distance = std::fabs(a.ScreenDistance);
  if (a.SlitCount < 2 || !usable(a.SlitSpacing) || !usable(a.WaveLength) || !usable(distance) ||
      !std::isfinite(a.PhaseStep) || !(from <= to)) {
    return maxima;
  }
  const double shift = a.PhaseStep / 360;
  const double perOrder = a.WaveLength / a.SlitSpacing;
  const double lo = std::max(sineAt(from, distance), -1.0) / perOrder - shift;
  const double hi = std::min(sineAt(to, distance), 1.0) / perOrder - shift;
  const bool envelope = hasEnvelope(a);
  forOrders(lo, hi, [&](int m) {
    const double sine = (m + shift) * a.WaveLength / a.SlitSpacing;
    if (!(std::fabs(sine) < 1)) return false;
    const double position = distance * std::tan(std::asin(sine));
    if (position < from || position > to) return false;
    bool missing = false;
    if (envelope) {
      const double zero = std::nearbyint(sine * a.SlitWidth / a.WaveLength);
      missing = zero != 0 && std::fmod(zero, a.SourcesPerSlit) != 0 &&
                std::fabs((m + shift) * a.SlitWidth - zero * a.SlitSpacing) <=
                    kCoincidence * std::fabs(zero * a.SlitSpacing);
    }
    maxima.push_back({m, sine, position, missing});
    return true;
  });
  return maxima;
}

std::vector<EnvelopeZero> envelopeZeros(const interference::Arrangement& a, double from, double to) {
  const internal::NearestRounding rounding;
  std::vector<EnvelopeZero> zeros;
  if (!hasEnvelope(a) || !(from <= to)) return zeros;
  const double distance = std::fabs(a.ScreenDistance);
  const double perOrder = a.WaveLength / a.SlitWidth;
  const double lo = std::max(sineAt(from, distance), -1.0) / perOrder;
  const double hi = std::min(sineAt(to, distance), 1.0) / perOrder;
  forOrders(lo, hi, [&](int m) {
    if (m == 0 || m % a.SourcesPerSlit == 0) return false;
    const double sine = m * a.WaveLength / a.SlitWidth;
    if (!(std::fabs(sine) < 1)) return false;
    const double position = distance * std::tan(std::asin(sine));
    if (position < from || position > to) return false;
    zeros.push_back({m, position});
    return true;
  });
  return zeros;
}

}  // namespace analysis
