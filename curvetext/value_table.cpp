#include "curvetext/value_table.hpp"

#include <charconv>

#include "analysis/analysis.hpp"
#include "curvetext/shortest_text.hpp"
#include "numbertext/utf8.hpp"

namespace curvetext {

namespace {

// Heights are whole; fixed notation keeps a height far beyond the plot readable
// as an integer instead of switching to an exponent.
void appendWhole(std::string& text, double value) {
  char buffer[400];
  text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr);
}

std::string oneLine(std::string text) {
  for (char& c : text) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return text;
}

}  // namespace

namespace {

// The value table with `field` between the fields and `decimal` in place of
// the decimal point.
std::string table(const interference::ScreenPositions& positions, const interference::TInterferenceCurve& curve,
                  std::string_view field, std::string_view decimal) {
  const auto number = [decimal](std::string text) {
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, decimal);
    return text;
  };
  std::string text;
  for (const std::string_view name : {"k", "X", "Amplitude", "Hoehe"}) {
    text += name;
    text += field;
  }
  text += "Intensitaet\n";
  for (int k = 0; k < interference::PointCount; ++k) {
    text += std::to_string(k);
    text += field;
    text += number(shortestText(positions.X[k]));
    text += field;
    text += number(shortestText(curve.Amplitude[k]));
    text += field;
    appendWhole(text, curve.Height[k]);
    text += field;
    text += number(shortestText(analysis::relativeIntensity(curve.Amplitude[k], curve.GraphHeight)));
    text += '\n';
  }
  return text;
}

}  // namespace

std::string curveTable(const interference::ScreenPositions& positions,
                       const interference::TInterferenceCurve& curve) {
  return table(positions, curve, "\t", ".");
}

std::string curveCsv(const interference::ScreenPositions& positions, const interference::TInterferenceCurve& curve,
                     char32_t decimalSeparator) {
  return table(positions, curve, decimalSeparator == U'.' ? "," : ";", numbertext::utf8::encode(decimalSeparator));
}

std::vector<std::string> describe(const FieldTexts& fields) {
  static constexpr std::array<std::string_view, 5> kInputLabels = {
      "gerade Anzahl der Quellen", "Wellenlänge", "Abstand Schirm-Quellen", "Entfernung benachbarter Quellen",
      "Schrittweite auf dem Schirm"};
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < kInputLabels.size(); ++i) {
    lines.push_back(std::string(kInputLabels[i]) + ": " + oneLine(fields.inputs[i]));
  }
  lines.push_back("Graphikhöhe: " + oneLine(fields.graphHeight));
  lines.push_back("Graphikbreite: " + oneLine(fields.graphWidth));
  return lines;
}

std::string valuesText(const FieldTexts& fields, const interference::TWaveInput& input,
                       const interference::TInterferenceCurve& curve) {
  std::string text = "# " + std::string(kValuesHeading) + '\n';
  for (const std::string& line : describe(fields)) text += "# " + line + '\n';
  return text + curveTable(interference::screenPositions(input.ScreenStep), curve);
}

}  // namespace curvetext
