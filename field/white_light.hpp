#pragma once

// White light on the screen: the intensities of kWhiteLightLines wavelengths
// from 400 to 700 nm, each summed over the same row of sources as the curve,
// at the curve's 639 plot points. No user interface; plot/light_colour.hpp
// turns the result into colours.
//
// Each wavelength's sums are those of the field's raster (computeRaster) along
// the screen z = D: the same unit phasors and exact path lengths as the curve,
// in double precision with vectorised sines and cosines. They agree with the
// curve of that wavelength to about 1e-7 of the top, far below what a picture
// shows: mostly far better, but where a path holds a whole number of
// wavelengths, double and extended precision may strip one wavelength more or
// less, and a turn of 2 * 3.1415927 is not quite 2 pi. The lines are shared
// among the cores and cost a twelfth of 31 exact curves' time for 100 sources
// and more (bench/field_bench: 10 ms for 100 sources, 0.7 s for 10 000 here).
// Point i lies at i * ScreenStep (the curve's running sum, within rounding).
//
// Intensities are relative to one common top, the largest |S|^2 of all
// wavelengths at points 1 .. 638 (the axis left out, as the graph height
// leaves it out): the sources are unit phasors whatever the wavelength, so the
// wavelengths keep their true proportions. The total, the mean of all lines,
// is relative to its own largest value at points 1 .. 638.
//   whiteLight({4, 0.25, 100, 1, 0.125}, 1000)   (lengths in µm)
//     -> line 0 (400 nm) has its first order near x = 100 tan(asin(0.4)) = 43.6,
//        point 349; line 30 (700 nm) near point 784, beyond the screen;
//        intensity[k][i] == (Amplitude[i] / top)^2 of the curve of line k
//        within about 1e-7, top the largest graph height of all lines
//   nanometresPerUnit <= 0 or not finite        -> throws std::invalid_argument
//   a wavelength too small for the double range, a source beyond it
//                                               -> throws as computeRaster does
// With a control, a cancel is answered within about a millisecond by
// exact::ECancelled; progress restarts with each wavelength.

#include <array>
#include <vector>

#include "exact/control.hpp"
#include "interference/interference.hpp"

namespace field {

inline constexpr int kWhiteLightLines = 31;
inline constexpr double kWhiteLightFrom = 400;
inline constexpr double kWhiteLightTo = 700;

// The wavelength of line k in nanometres: 400, 410, ... 700.
constexpr double whiteLightNanometres(int k) {
  return kWhiteLightFrom + k * (kWhiteLightTo - kWhiteLightFrom) / (kWhiteLightLines - 1);
}

struct WhiteLight {
  // intensity[k][i]: line k at plot point i, relative to the common top.
  std::vector<std::array<double, interference::PointCount>> intensity;
  // The mean of the lines at point i, relative to its largest value.
  std::array<double, interference::PointCount> total{};
};

// `input`'s wavelength is not used: the lines take its place, converted to
// the inputs' unit by nanometresPerUnit (1 for nm, 1000 for µm, 1e6 for mm).
WhiteLight whiteLight(const interference::TWaveInput& input, double nanometresPerUnit,
                      exact::ComputeControl* control = nullptr);

// The same for an arrangement of slits (interference/arrangement.hpp) at its
// P points, both sides of the axis: each line's |S|^2 from
// approximateArrangementCurve, relative to one top over all lines and all
// points (the axis included, as it is one of the points), the total relative
// to its own largest value. Errors and cancel as whiteLight, and
// EInvalidArrangement for an arrangement the exact curve refuses.
//   arrangementWhiteLight(a grating of 8 point slits 0,002 mm apart, 1e6)   (mm)
//     -> line 0 (400 nm) has its first order nearer the axis than line 30 (700 nm)
struct ArrangementWhiteLight {
  std::vector<std::vector<double>> intensity;  // [line][point]
  std::vector<double> total;
};
ArrangementWhiteLight arrangementWhiteLight(const interference::Arrangement& arrangement, double nanometresPerUnit,
                                            exact::ComputeControl* control = nullptr);

}  // namespace field
