#pragma once

// Reading the five inputs of a curve from their texts, as the window's command
// and the command-line tool do.

#include <array>
#include <string_view>

#include "interference/interference.hpp"

namespace curvetext {

// The five input texts in field order: source count, wavelength, screen
// distance, source spacing, screen step.
using InputTexts = std::array<std::string_view, 5>;

// Reads the five input texts: the source count by the integer conversion, the
// four lengths by the decimal conversion, each length stored as a double before
// the next text is read. So the first bad text in field order is the one
// reported, and a length beyond the double range throws platform::EOverflow
// before the texts after it are looked at.
//   {"4", "0,25", "100", "1", "0,125"}, ','  -> {4, 0.25, 100, 1, 0.125}
//   {"", ...}                               -> EConvertError "'' ist kein gültiger Integerwert"
//   {"4", "1E400", "x", ...}                -> EOverflow (the "x" is never read)
//   {"4", "1E-400", ...}                    -> WaveLength 0, no error
interference::TWaveInput parseWaveInput(const InputTexts& texts, char32_t separator);

}  // namespace curvetext
