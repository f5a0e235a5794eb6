#pragma once

// Reading an arrangement of slits (interference::Arrangement) from its texts,
// with the conversions of the five inputs: whole numbers by the integer
// conversion, lengths and the phase step by the decimal conversion, each
// stored as a double before the next text is read. The texts are read in the
// order of the fields below, so the first bad one is reported; a missing
// optional text takes its default.
//   {"3", "0,5", "100", "2", "0,1"}, ','  -> K 3, lambda 0.5, D 100, g 2, dx 0.1,
//                                          b 0, M 1, delta 0, x0 0, P 641
//   + slitWidth "0,25"                    -> b 0.25, M 10 (= ceil(20 b / lambda))
//   + sourcesPerSlit "4"                  -> M 4 whatever the width
//   {"x", ...}                            -> EConvertError "'x' ist kein gültiger Integerwert"
//   slitWidth ""                          -> EConvertError "'' ist kein gültiger Gleitkommawert"
// The values are not checked here (interference::arrangementProblem says what
// cannot be computed), but for a default M that would make more than 2^31 - 1
// sources, which an int32 cannot hold: that throws
// interference::EInvalidArrangement, after every text is read.
//   {"2", "1E-9", ...}, slitWidth "1"     -> EInvalidArrangement "Spalte mal Quellen je Spalt darf höchstens ..."

#include <optional>
#include <string>

#include "interference/interference.hpp"

namespace curvetext {

struct ArrangementTexts {
  std::string slitCount;    // K
  std::string waveLength;   // lambda
  std::string screenDistance;  // D
  std::string slitSpacing;  // g
  std::string screenStep;   // dx
  std::optional<std::string> slitWidth;       // b, default 0
  std::optional<std::string> sourcesPerSlit;  // M, default max(1, ceil(20 b / lambda))
  std::optional<std::string> phaseStep;       // delta in degrees, default 0
  std::optional<std::string> screenCentre;    // x0, default 0
  std::optional<std::string> pointCount;      // P, default 641
  bool operator==(const ArrangementTexts&) const = default;
};

interference::Arrangement parseArrangement(const ArrangementTexts& texts, char32_t separator);

}  // namespace curvetext
