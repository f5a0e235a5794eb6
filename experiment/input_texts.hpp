#pragma once

// The five input texts as a window holds them, read as the command reads
// them: their UTF-8 bytes by curvetext::parseWaveInput.
//
//   readWaveInput({"4", "0,25", "100", "1", "0,125"}, U',')  -> {4, 0.25, 100, 1, 0.125}
//   readWaveInput({"4", "0.25", ...}, U',')   -> throws EConvertError
//                                                "'0.25' ist kein gültiger Gleitkommawert"
//   readWaveInput({"4", "1E400", "x", ...}, U',') -> throws EOverflow (the "x" is never read)

#include <QString>
#include <array>

#include "interference/interference.hpp"

namespace experiment {

// Edit1..Edit5, or the sliders' fields, in that order.
using InputTexts = std::array<QString, 5>;

interference::TWaveInput readWaveInput(const InputTexts& texts, char32_t separator);

}  // namespace experiment
