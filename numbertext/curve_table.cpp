#include "numbertext/curve_table.hpp"

#include <charconv>

#include "analysis/analysis.hpp"

namespace numbertext {

namespace {

// The shortest text that reads back to the same double.
void appendShortest(std::string& text, double value) {
  char buffer[64];
  text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Heights are whole; fixed notation keeps a height far beyond the plot readable
// as an integer instead of switching to an exponent.
void appendWhole(std::string& text, double value) {
  char buffer[400];
  text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr);
}

}  // namespace

std::string curveTable(const interference::TScreenPositions& positions,
                       const interference::TInterferenceCurve& curve) {
  std::string text = "k\tX\tAmplitude\tHoehe\tIntensitaet\n";
  for (int k = 0; k < interference::PointCount; ++k) {
    text += std::to_string(k);
    text += '\t';
    appendShortest(text, positions.X[k]);
    text += '\t';
    appendShortest(text, curve.Amplitude[k]);
    text += '\t';
    appendWhole(text, curve.Height[k]);
    text += '\t';
    appendShortest(text, analysis::relativeIntensity(curve.Amplitude[k], curve.GraphHeight));
    text += '\n';
  }
  return text;
}

}  // namespace numbertext
