#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "analysis/analysis.hpp"
#include "analysis/internal/nearest_rounding.hpp"

namespace analysis {

namespace {

// Fewer sample steps than this from the central maximum to its first zero, and
// the curve no longer shows the fringes' shape; fewer than two, and it shows
// none of them.
constexpr double kPointsPerFringe = 8;
constexpr double kNyquistPoints = 2;

// A principal maximum stands out of the side maxima between them: at least
// this share of the graph height.
constexpr double kPrincipalShare = 0.5;

double rowWidth(const interference::TWaveInput& input) {
  return static_cast<double>(2 * interference::sourcesPerHalf(input.SourceCount)) * input.SourceSpacing;
}

void addSamplingHint(std::vector<FarFieldHint>& hints, const interference::TWaveInput& input, double waveLength) {
  const double step = input.ScreenStep;
  if (!(waveLength > 0) || !(input.SourceSpacing > 0) || !(step > 0)) return;
  const double fringe = waveLength * std::abs(input.ScreenDistance) / rowWidth(input);
  if (fringe < kNyquistPoints * step) {
    hints.push_back({Hint::Aliased, 0, 0, fringe, step});
  } else if (fringe < kPointsPerFringe * step) {
    hints.push_back({Hint::FewPointsPerFringe, 0, 0, fringe, step});
  }
}

// The order the formula misses the curve's principal maxima by most, where
// that is more than a step.
std::optional<FarFieldHint> nearFieldHint(const interference::TWaveInput& input,
                                          const interference::TInterferenceCurve& curve) {
  const double step = input.ScreenStep;
  if (!(step > 0) || !(curve.GraphHeight > 0)) return std::nullopt;
  const interference::ScreenPositions positions = interference::screenPositions(step);
  const double last = positions.X[interference::PointCount - 1];
  std::vector<double> principal;
  for (const int k : localMaxima(curve)) {
    if (curve.Amplitude[static_cast<std::size_t>(k)] >= kPrincipalShare * curve.GraphHeight) {
      principal.push_back(positions.X[static_cast<std::size_t>(k)]);
    }
  }
  if (principal.empty()) return std::nullopt;
  std::optional<FarFieldHint> worst;
  for (const GratingMaximum& maximum : gratingMaxima(input)) {
    if (maximum.order == 0) continue;
    // A screen behind the row sees the same pattern.
    const double at = std::abs(maximum.exact);
    if (!(at <= last)) break;
    double miss = INFINITY;
    for (const double x : principal) miss = std::min(miss, std::abs(x - at));
    // Nearer to the screen's end than to any maximum found: the curve's own
    // maximum may lie beyond the last point.
    if (last - at < miss) continue;
    if (miss > step && (!worst || miss > worst->miss)) worst = FarFieldHint{Hint::NearField, maximum.order, miss, 0, step};
  }
  return worst;
}

std::string number(double value, std::string_view separator) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 3).ptr;
  std::string text(buffer, end);
  if (const std::size_t point = text.find('.'); point != std::string::npos) text.replace(point, 1, separator);
  return text;
}

}  // namespace

std::vector<FarFieldHint> farFieldHints(const interference::TWaveInput& input,
                                        const interference::TInterferenceCurve& curve) {
  const internal::NearestRounding rounding;
  std::vector<FarFieldHint> hints;
  if (!(input.WaveLength > 0) || !(input.SourceSpacing > 0)) return hints;
  addSamplingHint(hints, input, input.WaveLength);
  // Samples that miss the fringes have no maxima to compare with the formula.
  const bool aliased = !hints.empty() && hints.front().kind == Hint::Aliased;
  if (const auto nearField = nearFieldHint(input, curve); nearField && !aliased) hints.insert(hints.begin(), *nearField);
  return hints;
}

std::vector<FarFieldHint> samplingHints(const interference::TWaveInput& input, double waveLength) {
  const internal::NearestRounding rounding;
  std::vector<FarFieldHint> hints;
  addSamplingHint(hints, input, waveLength);
  return hints;
}

std::string hintText(const FarFieldHint& hint, std::string_view separator) {
  const internal::NearestRounding rounding;
  switch (hint.kind) {
    case Hint::NearField:
      return "Hinweis: Die Gitterformel verfehlt die Maxima der Kurve, bei m = " + std::to_string(hint.order) +
             " um " + number(hint.miss, separator) + ", mehr als ein Schritt Δx = " + number(hint.step, separator) +
             ": der Schirm liegt im Nahfeld der Quellen.";
    case Hint::FewPointsPerFringe:
      return "Hinweis: Vom Hauptmaximum bis zu seiner ersten Nullstelle liegen weniger als 8 Punkte "
             "(λ·D/(N·d) = " + number(hint.fringe, separator) + " < 8·Δx); die Kurve zeigt die Streifen nicht getreu.";
    case Hint::Aliased:
      return "Hinweis: Das Muster ist feiner als zwei Schritte (λ·D/(N·d) = " + number(hint.fringe, separator) +
             " < 2·Δx = " + number(2 * hint.step, separator) +
             "); die Kurve zeigt Zufallswerte der Abtastung statt der Streifen. Eine kleinere Schrittweite wählen.";
  }
  return {};
}

}  // namespace analysis
