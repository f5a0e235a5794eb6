#pragma once

// What the user added to the plot (plotlayers/plotlayers.hpp): the intensity
// view, the markers of the grating formula and up to three kept curves for
// comparison, each in the colour of its slot. It is drawn into
// the retained canvas, so copies, saved pictures and prints show it; the
// pointer's cursor is not drawn here (the window paints it over the canvas).
//
//   drawPlot(canvas, input, texts, curve, {})        -> exactly drawPlotFrame and
//                                                       drawCurve, nothing else,
//                                                       for an even count of 2 or more
//   layers.intensity = true                           -> the curve of
//       analysis::intensityCurve, and "Intensität" in the plot's top right corner
//   layers.gratingMarkers = true, defaults            -> solid red lines at the
//       columns of m = 0, 1, 2 (80, 287, 542), dashed violet ones at 80, 280, 480,
//       labelled "m=0", "m=1", ...; teal ticks at the bottom for the minima
//       between the principal maxima ("Spaltminima" where the row has no
//       principal maximum beside m = 0: a slit), their orders thinned to a
//       regular step where they would touch; labels that collide drop to a
//       second row of their kind
//   ... and two sources, {2, 0.75, 1, 3.3, 0.01}      -> also dash-dotted blue
//       lines at the exact maxima of the path difference (columns 124, 171, 226,
//       345: "Gangunterschied m·λ (exakt)"), and the hints of
//       analysis::farFieldHints in the legend, numbers with the system's
//       decimal separator
//   SourceCount 3 (computed as 4), any layers         -> the legend says
//       "3 eingegeben, gerechnet mit 4 Quellen"
//   layers.kept = {a, b}                               -> a and b in their colours
//       behind the black curve, each with its own scale, and a legend naming
//       each by its inputs "4 / 0,25 / 100 / 1 / 0,125"
//
// A screen position x is drawn at column 80 + round(x / ScreenStep) (halves away
// from the axis), the column of the plot point sampled nearest to it, in the
// pixel columns 80..718 of the points 0..638; positions outside them are left
// out, and so is everything when ScreenStep <= 0.

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "interference/interference.hpp"
#include "plot/canvas.hpp"
#include "plotlayers/plotlayers.hpp"

namespace plot {

using InputTexts = plotlayers::InputTexts;

// The colours of the kept curves' slots (plotlayers::KeptCurve::slot), muted,
// so the current curve stays in front: steel blue, sand, sage.
inline constexpr std::array<QRgb, plotlayers::kMaxKeptCurves> kKeptColours = {0xFF7BA3D4u, 0xFFE0A060u,
                                                                              0xFF8CBF7Eu};
inline constexpr QRgb kExactMaximumColour = 0xFFC0202Du;
inline constexpr QRgb kSmallAngleColour = 0xFF7A3DB8u;
inline constexpr QRgb kEnvelopeMinimumColour = 0xFF00807Au;
inline constexpr QRgb kPathDifferenceColour = 0xFF1846B0u;
// Notes and hints in the legend: a warm brown, apart from every curve and marker.
inline constexpr QRgb kHintColour = 0xFF8A4500u;

std::optional<int> columnOf(double x, double screenStep);

// The whole plot of a curve with its layers. Throws as drawCurve does for the
// curve's amplitude heights, in either view, before anything beyond the frame
// is drawn.
void drawPlot(Canvas& canvas, const interference::TWaveInput& input, const InputTexts& texts,
              const interference::TInterferenceCurve& curve, const plotlayers::PlotLayers& layers);

// The box that holds the caption, the legend and the markers' key, in canvas
// coordinates; empty when there is none. It stands in the corner of the plot
// where it hides least of the curves and the marker labels.
QRect annotationBox(const InputTexts& texts, const plotlayers::PlotLayers& layers,
                    const interference::TWaveInput& input, const interference::TInterferenceCurve& curve);

// The lines of that box, top to bottom, as drawn (before eliding).
QStringList legendTexts(const InputTexts& texts, const plotlayers::PlotLayers& layers,
                        const interference::TWaveInput& input, const interference::TInterferenceCurve& curve);

// That box and the rectangle of every marker label: what a readout over the
// plot should leave visible.
std::vector<QRect> annotationAreas(const InputTexts& texts, const plotlayers::PlotLayers& layers,
                                   const interference::TWaveInput& input,
                                   const interference::TInterferenceCurve& curve);

}  // namespace plot
