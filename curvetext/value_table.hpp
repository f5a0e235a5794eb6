#pragma once

// The drawn curve as text to take away: the value table of its 639 points, and
// the values file the window saves, which heads that table with what the curve
// was computed from.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "interference/interference.hpp"

namespace curvetext {

// The curve as tab-separated text for spreadsheets and scripts: the header line
// "k\tX\tAmplitude\tHoehe\tIntensitaet" and one line per plot point k = 0..638
// with the screen position the sample was taken at (the running sum), the
// amplitude, the pixel height and the relative intensity (Amplitude /
// GraphHeight)^2. X, the amplitude and the intensity are shortestText; the
// height is a whole number in plain digits, however far beyond the plot.
//   defaults -> "0\t0\t3.9...\t396\t0.99...\n", "1\t0.125\t...", ...,
//               "638\t79.75\t...\n"
std::string curveTable(const interference::ScreenPositions& positions,
                       const interference::TInterferenceCurve& curve);

// The same table for a spreadsheet in the convention of the locale whose
// decimal separator is `decimalSeparator`: numbers with that separator in
// place of ".", and fields parted by ";" where the separator is not "." (a
// German spreadsheet reads "0,125;3,9" as two numbers) and by "," where it is.
// Each number still reads back to the very same double once its separator is
// taken for ".".
//   defaults, U','  -> "k;X;Amplitude;Hoehe;Intensitaet\n0;0;3,98...;396;0,99...\n",
//                      "1;0,125;...", ...
//   defaults, U'.'  -> "k,X,Amplitude,Hoehe,Intensitaet\n0,0,3.98...,396,0.99...\n"
std::string curveCsv(const interference::ScreenPositions& positions, const interference::TInterferenceCurve& curve,
                     char32_t decimalSeparator);

// The heading of a values file and of a printed plot.
inline constexpr std::string_view kValuesHeading = "Interferenzen von Kreiswellen";

// The texts of the window's fields for one drawn curve: the five inputs as
// typed at the click, and the two outputs as the command wrote them.
struct FieldTexts {
  std::array<std::string, 5> inputs;
  std::string graphHeight;
  std::string graphWidth;
};

// "label: text" for the five inputs and the two outputs, labelled as in the
// window. A text with a line break (which only a program can put into a field)
// is written with a blank instead, so every description stays one line.
//   {{"4", "0,25", "100", "1", "0,125"}, "3,98668081396752", "80"}
//     -> "gerade Anzahl der Quellen: 4", "Wellenlänge: 0,25", ...,
//        "Graphikhöhe: 3,98668081396752", "Graphikbreite: 80"
std::vector<std::string> describe(const FieldTexts& fields);

// The values file: "# " and kValuesHeading, "# " and each line of describe(),
// then curveTable of the curve at the input's screen positions.
//   "# Interferenzen von Kreiswellen\n# gerade Anzahl der Quellen: 4\n" ...
//   "# Graphikbreite: 80\nk\tX\tAmplitude\tHoehe\tIntensitaet\n0\t0\t..."
std::string valuesText(const FieldTexts& fields, const interference::TWaveInput& input,
                       const interference::TInterferenceCurve& curve);

}  // namespace curvetext
