#pragma once

// The screen step that keeps the interesting part of a pattern within the 640
// points while the wavelength, the spacing or the distance change: the
// principal maximum of the second order (of the first where no second exists)
// of d sin(alpha) = m lambda, or, for a row with no principal maximum beside
// the axis, the first minimum of its envelope, N d sin(alpha) = lambda. That
// place x = D tan(alpha) is put at kFittedPoint; the step is rounded to three
// significant digits, so it reads well in a field.
//   {4, 0.25, 100, 1, _}    -> second order at 57.735: 0.113 (x at point 511)
//   {20, 0.7, 20, 0.1, _}   -> envelope minimum at 7.4726: 0.0147
//   {2, 0.75, 1, 3.3, _}    -> second order at 0.5103: 0.001
//   lambda <= 0, d <= 0, D <= 0, or no finite place -> nothing

#include <optional>

#include "interference/interference.hpp"

namespace analysis {

inline constexpr int kFittedPoint = 510;

std::optional<double> fittingScreenStep(const interference::TWaveInput& input);

}  // namespace analysis
