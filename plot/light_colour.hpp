#pragma once

// Light in colour, free of widgets.
//
// wavelengthColour approximates the colour of monochromatic light by straight
// pieces between the hues of the visible spectrum (violet 380, blue 440, cyan
// 490, green 510, yellow 580, red 645 nm), dimmed towards both ends where the
// eye is less sensitive (to 30 % at 380 and 780 nm). A screen cannot show
// spectral colours exactly; this is for the eye, not for colorimetry.
//   wavelengthColour(440) -> (0, 0, 255)      wavelengthColour(580) -> (255, 255, 0)
//   wavelengthColour(650) -> (255, 0, 0)      wavelengthColour(300) -> nothing
//
// tintedScreenPicture draws plot::screenPicture in the colour `light`: a
// column of relative intensity I has the colour light * I.

#include <QColor>
#include <QImage>
#include <optional>

#include "interference/interference.hpp"

namespace plot {

inline constexpr double kVisibleFrom = 380;
inline constexpr double kVisibleTo = 780;

std::optional<QColor> wavelengthColour(double nanometres);

QImage tintedScreenPicture(const interference::TInterferenceCurve& curve, int width, int height, QColor light);

}  // namespace plot
