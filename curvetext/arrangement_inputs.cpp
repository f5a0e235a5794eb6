/*
 * Converts the typed texts of an arrangement one after the other, so the first bad one throws
 * before later ones are looked at. Only the default number of sources per slit needs a limit check
 * here, which waits until all texts are read.
 */
#include "curvetext/arrangement_inputs.hpp"

#include <string>

#include "exact/fpu.hpp"
#include "numbertext/numbertext.hpp"

namespace curvetext {

interference::Arrangement parseArrangement(const ArrangementTexts& texts, char32_t separator) {
  namespace fpu = exact::fpu;
  const auto length = [&](const std::string& text) {
    const long double value = numbertext::parseDecimal(text, separator);
    // Set only after parsing, so this environment covers just the rounding to double.
    const fpu::ScopedEnvironment environment;
    return fpu::store(value);
  };
  interference::Arrangement a;
  a.SlitCount = numbertext::parseInteger(texts.slitCount);
  a.WaveLength = length(texts.waveLength);
  a.ScreenDistance = length(texts.screenDistance);
  a.SlitSpacing = length(texts.slitSpacing);
  a.ScreenStep = length(texts.screenStep);
  a.SlitWidth = texts.slitWidth ? length(*texts.slitWidth) : 0;
  // The default count is formed once the width is known; it is checked only
  // after every text is read, so a bad text later on is still the one reported.
  const std::int64_t parts = texts.sourcesPerSlit ? 0 : interference::defaultSourcesPerSlit(a.SlitWidth, a.WaveLength);
  if (texts.sourcesPerSlit) a.SourcesPerSlit = numbertext::parseInteger(*texts.sourcesPerSlit);
  a.PhaseStep = texts.phaseStep ? length(*texts.phaseStep) : 0;
  a.ScreenCentre = texts.screenCentre ? length(*texts.screenCentre) : 0;
  a.PointCount = texts.pointCount ? numbertext::parseInteger(*texts.pointCount) : interference::kDefaultPoints;
  if (!texts.sourcesPerSlit) {
    // `parts` is 64 bits wide, so the product is too: K 2, b 1 and lambda 1E-9 give about 2E10 per
    // slit and 4E10 in all, far above 2^31 - 1. A count below 1 is not reported here.
    if (a.SlitCount >= 1 && a.SlitCount * parts > interference::kMostSources) {
      throw interference::EInvalidArrangement("Spalte mal Quellen je Spalt darf höchstens " +
                                              std::to_string(interference::kMostSources) +
                                              " sein; diese Spaltbreite verlangt mehr (20·b/λ je Spalt).");
    }
    a.SourcesPerSlit = static_cast<std::int32_t>(parts);
  }
  return a;
}

}  // namespace curvetext
