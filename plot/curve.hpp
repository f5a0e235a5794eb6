#pragma once

// The plot of an interference curve on a canvas: the window and the command-line
// tool draw it with these two calls, so both produce the same pixels.

#include <array>
#include <cstdint>

#include "interference/interference.hpp"
#include "plot/canvas.hpp"

namespace plot {

// The plot rectangle in client coordinates: 640 x 400 pixels at (80, 120).
inline constexpr int PlotLeft = 80;
inline constexpr int PlotTop = 120;
inline constexpr int PlotWidth = 640;
inline constexpr int PlotHeight = 400;

// Brush white, pen 3, Rectangle(80, 120, 720, 520): the empty plot, erasing any
// earlier curve. Black columns 79..81 and 718..720, rows 119..121 and 518..520;
// white columns 82..717 x rows 122..517. Leaves Pen.Width at 3.
void drawPlotFrame(Canvas& canvas);

// Moves to (80, 120), sets pen width 1 and draws the polyline through the points
// (80 + k, 520 - h[k]), k = 0..638, where h[k] is Height[k] rounded to the
// nearest integer, ties to even. The row is formed in 32-bit arithmetic from the
// low 32 bits of h[k], so a height far beyond the plot wraps around instead of
// failing; such a line is clipped to the canvas.
//
//   Height[0] == 396              -> the first segment runs down column 80, rows 120..123
//   Height[0] == 2^32 + 10        -> point 0 lies on row 510, as for a height of 10
//   Height[k] >= 2^63 (or NaN)    -> throws platform::EInvalidOp; the first point
//                                    fails before any line is drawn
void drawCurve(Canvas& canvas, const interference::TInterferenceCurve& curve);

// The rows drawCurve puts the 639 points on, with the same rounding, wrapping
// and failure; computed in full before anything is drawn.
std::array<std::int32_t, interference::PointCount> curveRows(const interference::TInterferenceCurve& curve);

}  // namespace plot
