#include <cmath>

#include "analysis/analysis.hpp"
#include "analysis/internal/nearest_rounding.hpp"

namespace analysis {

namespace {

// Fewer sample steps than this from the central maximum to its first zero, and
// the curve no longer shows the fringes' shape.
constexpr double kPointsPerFringe = 8;

}  // namespace

std::vector<Hint> farFieldHints(const interference::TWaveInput& input) {
  const internal::NearestRounding rounding;
  std::vector<Hint> hints;
  const double lambda = input.WaveLength;
  const double d = input.SourceSpacing;
  if (!(lambda > 0) || !(d > 0)) return hints;
  const double width = static_cast<double>(2 * interference::sourcesPerHalf(input.SourceCount)) * d;
  const double distance = std::abs(input.ScreenDistance);
  if (distance < width * width / lambda) hints.push_back(Hint::NearField);
  const double step = input.ScreenStep;
  if (step > 0 && lambda * distance / width < kPointsPerFringe * step) hints.push_back(Hint::FewPointsPerFringe);
  return hints;
}

std::string hintText(Hint hint) {
  switch (hint) {
    case Hint::NearField:
      return "Hinweis: Der Schirm liegt im Nahfeld der Quellen (D < (N·d)²/λ); dort verfehlt die Gitterformel "
             "die Maxima der Kurve.";
    case Hint::FewPointsPerFringe:
      return "Hinweis: Vom Hauptmaximum bis zu seiner ersten Nullstelle liegen weniger als 8 Punkte "
             "(λ·D/(N·d) < 8·Δx); die Kurve zeigt die Streifen nicht getreu.";
  }
  return {};
}

}  // namespace analysis
