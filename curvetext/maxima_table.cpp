#include "curvetext/maxima_table.hpp"

#include "curvetext/shortest_text.hpp"

namespace curvetext {

MaximaTables maximaTables(const interference::TWaveInput& input, const interference::TInterferenceCurve& curve) {
  const interference::ScreenPositions positions = interference::screenPositions(input.ScreenStep);
  MaximaTables tables;
  for (const int k : analysis::localMaxima(curve)) {
    tables.curve.push_back(
        {k, positions.X[k], curve.Amplitude[k], analysis::relativeIntensity(curve.Amplitude[k], curve.GraphHeight)});
  }
  tables.grating = analysis::gratingMaximaOnScreen(input, curve.GraphWidth);
  tables.hints = analysis::farFieldHints(input, curve);
  tables.twoSources = interference::sourcesPerHalf(input.SourceCount) == 1;
  if (tables.twoSources) tables.pathDifference = analysis::pathDifferenceMaximaOnScreen(input, curve.GraphWidth);
  return tables;
}

std::string maximaTable(const interference::TWaveInput& input, const interference::TInterferenceCurve& curve) {
  const MaximaTables tables = maximaTables(input, curve);
  std::string text = "# Maxima der Kurve\nk\tX\tAmplitude\tIntensitaet\n";
  for (const CurveMaximum& maximum : tables.curve) {
    text += std::to_string(maximum.k) + '\t' + shortestText(maximum.x) + '\t' + shortestText(maximum.amplitude) +
            '\t' + shortestText(maximum.intensity) + '\n';
  }
  text += "# Hauptmaxima nach der Gitterformel\n";
  // With the tables' decimal point.
  for (const analysis::FarFieldHint& hint : tables.hints) text += "# " + analysis::hintText(hint, ".") + '\n';
  text += "m\tX_exakt\tX_Kleinwinkel\n";
  for (const analysis::GratingMaximum& maximum : tables.grating) {
    text += std::to_string(maximum.order) + '\t' + shortestText(maximum.exact) + '\t' +
            shortestText(maximum.smallAngle) + '\n';
  }
  if (tables.twoSources) {
    text += "# Maxima nach dem Gangunterschied (zwei Quellen, exakt)\nm\tX\n";
    for (const analysis::PathDifferenceMaximum& maximum : tables.pathDifference) {
      text += std::to_string(maximum.order) + '\t' + shortestText(maximum.position) + '\n';
    }
  }
  return text;
}

}  // namespace curvetext
