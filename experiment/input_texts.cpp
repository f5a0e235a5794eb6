#include "experiment/input_texts.hpp"

#include <string>

#include "curvetext/inputs.hpp"

namespace experiment {

interference::TWaveInput readWaveInput(const InputTexts& texts, char32_t separator) {
  const std::array<std::string, 5> bytes = {texts[0].toStdString(), texts[1].toStdString(), texts[2].toStdString(),
                                            texts[3].toStdString(), texts[4].toStdString()};
  return curvetext::parseWaveInput({bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]}, separator);
}

}  // namespace experiment
