#include <charconv>

#include "analysis/analysis.hpp"

namespace analysis {

std::string shortestText(double value) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

std::string maximaTable(const interference::TWaveInput& input, const interference::TInterferenceCurve& curve) {
  const interference::TScreenPositions positions = interference::ScreenPositions(input.ScreenStep);
  std::string text = "# Maxima der Kurve\nk\tX\tAmplitude\tIntensitaet\n";
  for (const int k : localMaxima(curve)) {
    text += std::to_string(k) + '\t' + shortestText(positions.X[k]) + '\t' + shortestText(curve.Amplitude[k]) +
            '\t' + shortestText(relativeIntensity(curve.Amplitude[k], curve.GraphHeight)) + '\n';
  }
  text += "# Hauptmaxima nach der Gitterformel\n";
  for (const Hint hint : farFieldHints(input)) text += "# " + hintText(hint) + '\n';
  text += "m\tX_exakt\tX_Kleinwinkel\n";
  for (const GratingMaximum& maximum : gratingMaximaOnScreen(input, curve.GraphWidth)) {
    text += std::to_string(maximum.order) + '\t' + shortestText(maximum.exact) + '\t' +
            shortestText(maximum.smallAngle) + '\n';
  }
  if (effectiveSourceCount(input.SourceCount) == 2) {
    text += "# Maxima nach dem Gangunterschied (zwei Quellen, exakt)\nm\tX\n";
    for (const PathDifferenceMaximum& maximum : pathDifferenceMaximaOnScreen(input, curve.GraphWidth)) {
      text += std::to_string(maximum.order) + '\t' + shortestText(maximum.position) + '\n';
    }
  }
  return text;
}

}  // namespace analysis
