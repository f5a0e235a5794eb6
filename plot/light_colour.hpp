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
//
// White light (field/white_light.hpp) is mixed from its lines in linear light:
// each line adds intensity * its colour before the gamma, each channel divided
// by that channel's sum over all lines, so that equal intensities of all lines
// mix to grey and full ones to white. Then it is exposed as a photograph of a
// spectrum is, for the colours: spread over the screen, a colour holds only a
// few lines and is far dimmer than the white of the undivided light. The
// brightest point beside the axis is brought to full brightness, and further
// the brightest coloured point (its weakest channel under half its strongest),
// up to 8 times the first. A point that then lies beyond full brightness is
// dimmed as a whole: it keeps its hue, and white stays white, instead of
// bleaching; so only the white of the middle (and the brightest white
// elsewhere) is held. Then the same gamma as the single colours.
//   every line at intensity 1 everywhere -> white (255, 255, 255) everywhere
//   a point with only 400 .. 470 nm lit  -> violet-blue; only 630 .. 700 nm -> red
//   the brightest coloured point         -> 255 in its strongest channel
// whiteScreenPicture draws those colours as screenPicture draws the grey.

#include <QColor>
#include <QImage>
#include <array>
#include <optional>
#include <vector>

#include "field/white_light.hpp"
#include "interference/interference.hpp"

namespace plot {

inline constexpr double kVisibleFrom = 380;
inline constexpr double kVisibleTo = 780;

std::optional<QColor> wavelengthColour(double nanometres);

QImage tintedScreenPicture(const interference::TInterferenceCurve& curve, int width, int height, QColor light);

// The colour of white light at each plot point.
std::array<QRgb, interference::PointCount> whiteLightColours(const field::WhiteLight& light);
// The same for an arrangement's white light, at its P points; the exposure
// looks at all of them, since its axis is one point among the others.
std::vector<QRgb> arrangementWhiteColours(const field::ArrangementWhiteLight& light);
QImage whiteScreenPicture(const field::WhiteLight& light, int width, int height);

}  // namespace plot
