#pragma once

// What a student measures on a computed curve, and what the far-field theory
// predicts for it. Pure computation in double, no user interface; the window
// and the command-line tool show the same numbers.
//
// Intensity is relative: (Amplitude / GraphHeight)^2, 1 at the plot's top.
//   relativeIntensity(3.98668081396752, 3.98668081396752) -> 1
//   relativeIntensity(2, 4)                               -> 0.25
//
// Local maxima of the 639 plot points. Neighbours that differ by no more than
// the rounding noise of the sums (kFlatness times the graph height) count as
// equal, so a curve that is flat but for its last bits has no maximum. Then
// k = 0 when Amplitude[0] > Amplitude[1]; 1 <= k <= 637 when Amplitude[k] >
// Amplitude[k-1] and the stretch of points equal to Amplitude[k] from k on is
// followed by a lower point or reaches point 638: a flat top counts once, at
// its left end, and a flat stretch between a rise and a further rise is none.
// Point 638 never counts: its right neighbour is not kept.
//   defaults {4, 0.25, 100, 1, 0.125} -> 0, 73, 129, 207, 290, 358, 462, 587
//                                        (orders 0, 1, 2 at 0, 207, 462; side maxima between)
//   ScreenStep 0 (all points equal)   -> none
//   d = 0 (4 and 3.9999999999999996)  -> none
//
// The grating formula d sin(alpha) = m lambda gives the principal maxima in the
// far field, on a screen at distance D at x = D tan(asin(m lambda / d)), and at
// x = m lambda D / d in the small-angle approximation; orders m = 0, 1, ... while
// m lambda / d < 1, at most 640 of them, none when lambda <= 0 or d <= 0.
//   {4, 0.25, 100, 1, _} -> m 0: 0, 0;  m 1: 25.819888974716115, 25;  m 2: 57.735..., 50; m 3: 113.38..., 75
//
// For a row of N >= 3 sources (N as the computation counts it:
// 2 * interference::sourcesPerHalf) the row of width b = N d has the minima of a single slit's envelope at
// b sin(alpha) = m lambda, x = D tan(asin(m lambda / b)). The orders m that are
// multiples of N are left out: there d sin(alpha) is a whole number of
// wavelengths, and the N sources meet in a principal maximum instead.
//   {20, 0.7, 20, 0.1, _} -> m 1: 7.47..., m 2: 19.6...

#include <string>
#include <string_view>
#include <vector>

#include "interference/interference.hpp"

namespace analysis {

double relativeIntensity(double amplitude, double graphHeight);

// The curve as the intensity view draws it: Height[k] = trunc(398 * intensity),
// everything else unchanged. A height beyond kIntensityHeightLimit (only point 0
// can get there, when it lies far above every other point) is held at that
// limit, so the line leaves the window upwards instead of wrapping around.
inline constexpr double kIntensityHeightLimit = 1 << 30;
interference::TInterferenceCurve intensityCurve(const interference::TInterferenceCurve& curve);

inline constexpr double kFlatness = 1e-12;
std::vector<int> localMaxima(const interference::TInterferenceCurve& curve);

// Local minima by the same rules turned over: k = 0 when Amplitude[0] <
// Amplitude[1]; 1 <= k <= 637 when Amplitude[k] < Amplitude[k-1] and
// Amplitude[k] <= Amplitude[k+1].
//   defaults {4, 0.25, 100, 1, 0.125} -> 50, 101, 154, 250, ... (the zeros between the maxima)
std::vector<int> localMinima(const interference::TInterferenceCurve& curve);

// The nearest point of `points` (ascending, such as localMaxima or
// localMinima) right of k, left of k when `right` is false; -1 when there is none.
int neighbouringMaximum(const std::vector<int>& points, int k, bool right);

struct GratingMaximum {
  int order;
  double exact;       // D tan(asin(m lambda / d))
  double smallAngle;  // m lambda D / d
};
std::vector<GratingMaximum> gratingMaxima(const interference::TWaveInput& input);

// The principal maxima a table lists: those with x exact at most the graph width.
std::vector<GratingMaximum> gratingMaximaOnScreen(const interference::TWaveInput& input, double graphWidth);

struct EnvelopeMinimum {
  int order;
  double position;
};
std::vector<EnvelopeMinimum> envelopeMinima(const interference::TWaveInput& input);

// What to tell the user when the count the computation works with (an odd N as
// N + 1, below 2 as 2: interference::sourcesPerHalf) is not the typed one;
// empty when it is.
//   3 -> "3 eingegeben, gerechnet mit 4 Quellen"   -2 -> "-2 eingegeben, gerechnet mit 2 Quellen"
//   4 -> ""
std::string sourceCountNote(int sourceCount);

// Two sources (an effective count of 2) at -d/2 and +d/2 meet in phase where
// the path difference r1 - r2 is a whole number of wavelengths: on the
// hyperbolas with foci at the sources and half axis a = m lambda / 2. The
// screen at distance D cuts them at
//   x = a sqrt(1 + D^2 / b^2),  b^2 = (d/2)^2 - a^2,
// which holds at any distance, where the grating formula needs the far field.
// Orders m = 0, 1, ... while m lambda < d, at most 640 of them; none for more
// than two sources, or when lambda <= 0 or d <= 0.
//   {2, 0.75, 1, 3.3, _} -> m 0: 0, m 1: 0.441691..., m 2: 0.907147..., m 3: 1.46094...,
//                           m 4: 2.64800... (the curve's maxima: 0.44, 0.91, 1.46, 2.65;
//                           the grating formula's lines: 0.233, 0.510, 0.932, 2.18)
//   {2, 1, 0, 3, _}       -> m 1: 0.5 (D = 0: the vertices a = m lambda / 2)
struct PathDifferenceMaximum {
  int order;
  double position;
};
std::vector<PathDifferenceMaximum> pathDifferenceMaxima(const interference::TWaveInput& input);

// Those a table lists: position at most the graph width.
std::vector<PathDifferenceMaximum> pathDifferenceMaximaOnScreen(const interference::TWaveInput& input,
                                                                double graphWidth);

// (r1 - r2) / lambda at screen position x for two sources at -d/2 and +d/2,
// the source at -d/2 taken as the first: 1 on the first maximum right of the axis.
double pathDifferenceInWavelengths(const interference::TWaveInput& input, double x);

// Where the far-field picture of the grating formula does not describe this
// screen, or the samples do not describe the pattern, with N the effective
// source count:
//   NearField: for some order m >= 1 whose position x = D tan(asin(m lambda / d))
//     lies on the screen, the nearest principal maximum of the curve (a local
//     maximum of at least half the graph height) is more than one sample step
//     away. `order` is the m missed by most and `miss` by how much. It happens
//     in the near field, within the Fraunhofer distance (N d)^2 / lambda, where
//     the rays to a screen point are far from parallel. An order the curve's
//     maximum could lie beyond the screen's last point for is not counted.
//   FewPointsPerFringe: from the central maximum to its first zero the far
//     field has `fringe` = lambda |D| / (N d); 2 to 8 sample steps there, and
//     the 639 samples show spikes instead of the fringes' shape.
//   Aliased: `fringe` is below two sample steps: the samples fall on the
//     fringes at random, and the curve shows noise instead of the pattern;
//     its maxima are then not compared with the formula.
//   defaults {4, 0.25, 100, 1, 0.125}   -> none (50 points)
//   slit {20, 0.7, 20, 0.1, 0.1}        -> none (70 points)
//   two sources {2, 0.75, 1, 3.3, 0.01} -> NearField, m 4, miss 0.47 (formula 2.18,
//                                          curve 2.65)
//   {2, 0.5, 100, 5, 0.1}               -> none: the formula's 10.050 is within a
//                                          step of the curve's 10.1
//   {100, 0.25, 100, 1, 0.125}          -> FewPointsPerFringe (2 points)
//   slit in mm, 400 nm: {20, 0.0004, 20, 0.1, 0.1} -> Aliased (fringe 0.004)
// None when lambda <= 0 or d <= 0; no sampling hint when the step is <= 0.
enum class Hint { NearField, FewPointsPerFringe, Aliased };
struct FarFieldHint {
  Hint kind;
  int order = 0;      // NearField
  double miss = 0;    // NearField
  double fringe = 0;  // FewPointsPerFringe, Aliased
  double step = 0;    // the sample step of the input

  bool operator==(const FarFieldHint&) const = default;
};
std::vector<FarFieldHint> farFieldHints(const interference::TWaveInput& input,
                                        const interference::TInterferenceCurve& curve);

// The sampling hints alone for `waveLength` in place of the input's: white
// light asks for its shortest wavelength, whose pattern is the finest.
std::vector<FarFieldHint> samplingHints(const interference::TWaveInput& input, double waveLength);

// The hint as one German sentence beginning "Hinweis:", without line breaks,
// its numbers to 3 digits with `decimalSeparator` (UTF-8).
//   NearField m 4, miss 0.47, step 0.01, "," -> "Hinweis: Die Gitterformel verfehlt die
//     Maxima der Kurve, bei m = 4 um 0,47, mehr als ein Schritt Δx = 0,01: der
//     Schirm liegt im Nahfeld der Quellen."
std::string hintText(const FarFieldHint& hint, std::string_view decimalSeparator);

}  // namespace analysis

// The markers of an arrangement of slits.
#include "analysis/arrangement_markers.hpp"
