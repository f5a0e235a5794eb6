/*
 * Writes a computed curve and its special points as tab-separated text. The value table lists the
 * points as they are; the maxima text sets the peaks found in the points beside the orders and
 * envelope zeros calculated from the arrangement for the same stretch of screen.
 */
#include "curvetext/arrangement_tables.hpp"

#include "analysis/analysis.hpp"
#include "curvetext/shortest_text.hpp"

namespace curvetext {

std::string arrangementTable(const interference::ArrangementCurve& curve) {
  std::string text = "k\tX\tAmplitude\tIntensitaet\n";
  for (std::size_t i = 0; i < curve.Amplitude.size(); ++i) {
    text += std::to_string(i) + '\t' + shortestText(curve.X[i]) + '\t' + shortestText(curve.Amplitude[i]) + '\t' +
            shortestText(curve.Intensity[i]) + '\n';
  }
  return text;
}

std::string arrangementMaxima(const interference::Arrangement& arrangement,
                              const interference::ArrangementCurve& curve) {
  std::string text = "# Maxima der Kurve\nk\tX\tAmplitude\tIntensitaet\n";
  for (const int k : analysis::curveMaxima(curve)) {
    const auto i = static_cast<std::size_t>(k);
    text += std::to_string(k) + '\t' + shortestText(curve.X[i]) + '\t' + shortestText(curve.Amplitude[i]) + '\t' +
            shortestText(curve.Intensity[i]) + '\n';
  }
  // The first and last point bound the formula's orders and zeros. The curve must have at least
  // one point, since front() and back() are undefined on an empty vector.
  const double from = curve.X.front();
  const double to = curve.X.back();
  text += "# Hauptmaxima nach der Gitterformel g·sin α = (m + δ/360)·λ\nm\tX\tFehlt\n";
  for (const analysis::SlitMaximum& maximum : analysis::slitMaxima(arrangement, from, to)) {
    // The tab before an empty last field stays, so each row has three columns.
    text += std::to_string(maximum.order) + '\t' + shortestText(maximum.position) + '\t' +
            (maximum.missing ? "ja" : "") + '\n';
  }
  text += "# Nullstellen der Einhüllenden b·sin α = m·λ\nm\tX\n";
  for (const analysis::EnvelopeZero& zero : analysis::envelopeZeros(arrangement, from, to)) {
    text += std::to_string(zero.order) + '\t' + shortestText(zero.position) + '\n';
  }
  return text;
}

}  // namespace curvetext
