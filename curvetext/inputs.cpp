#include "curvetext/inputs.hpp"

#include "exact/fpu.hpp"
#include "numbertext/numbertext.hpp"

namespace curvetext {

interference::TWaveInput parseWaveInput(const InputTexts& texts, char32_t separator) {
  namespace fpu = exact::fpu;
  const auto length = [&](std::string_view text) {
    const fpu::Extended value = numbertext::parseDecimal(text, separator);
    const fpu::ScopedEnvironment environment;
    return fpu::store(value);
  };
  interference::TWaveInput input{};
  input.SourceCount = numbertext::parseInteger(texts[0]);
  input.WaveLength = length(texts[1]);
  input.ScreenDistance = length(texts[2]);
  input.SourceSpacing = length(texts[3]);
  input.ScreenStep = length(texts[4]);
  return input;
}

}  // namespace curvetext
