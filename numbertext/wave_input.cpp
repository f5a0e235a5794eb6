#include "numbertext/wave_input.hpp"

#include "numbertext/numbertext.hpp"
#include "platform/fpu.hpp"

namespace numbertext {

interference::TWaveInput parseWaveInput(const TInputTexts& texts, char32_t separator) {
  namespace fpu = platform::fpu;
  const auto length = [&](std::string_view text) {
    const long double value = parseDecimal(text, separator);
    const fpu::ScopedEnvironment environment;
    return fpu::store(value);
  };
  interference::TWaveInput input{};
  input.SourceCount = parseInteger(texts[0]);
  input.WaveLength = length(texts[1]);
  input.ScreenDistance = length(texts[2]);
  input.SourceSpacing = length(texts[3]);
  input.ScreenStep = length(texts[4]);
  return input;
}

}  // namespace numbertext
