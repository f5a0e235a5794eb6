#pragma once

// The plot of an arrangement's curve (interference::computeArrangement) on a
// canvas, in the frame of the row's plot: the P points from the left edge of
// the rectangle to its right edge, both sides of the axis, the largest
// amplitude (or intensity 1) 398 pixels high. Drawn in double precision, from
// the exact curve; nothing drawn feeds back into it.
//
//   P 641          -> point i at column 80 + round(i * 639 / 640), ties to even
//   P 2            -> columns 80 and 719
//   Amplitude[i] == GraphHeight -> row 520 - 398 = 122
//   a column of the axis (X = 0) inside the screen stretch -> a dotted line
//                     down that column, every other pixel from row 122

#include "interference/interference.hpp"
#include "plot/canvas.hpp"

namespace plot {

// drawPlotFrame, then the polyline through the points (column, 520 - h) with
// h = trunc(398 * Amplitude / GraphHeight), or trunc(398 * Intensity) when
// `intensity` is set.
void drawArrangementPlot(Canvas& canvas, const interference::ArrangementCurve& curve, bool intensity);

}  // namespace plot
