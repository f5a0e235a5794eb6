/*
 * Turns a sampled curve into a polyline on whole pixels, laid over the frame and a dotted axis
 * that are drawn first, with curve and axis sharing one mapping from point index to column.
 */
#include "plot/arrangement_plot.hpp"

#include <cmath>
#include <cstddef>

#include "plot/curve.hpp"

namespace plot {

namespace {

// Needs a count of at least 2, because count - 1 is the divisor.
int columnOf(std::size_t i, std::size_t count) {
  return PlotLeft + static_cast<int>(std::nearbyint(static_cast<double>(i) * (PlotWidth - 1) /
                                                    static_cast<double>(count - 1)));
}

}  // namespace

void drawArrangementPlot(Canvas& canvas, const interference::ArrangementCurve& curve, bool intensity) {
  drawPlotFrame(canvas);
  canvas.Pen.Width = 1;
  const std::size_t count = curve.Amplitude.size();
  const int bottom = PlotTop + PlotHeight;
  // The axis, where it lies on the screen stretch: between the two points
  // whose positions enclose 0, by linear interpolation of the columns.
  for (std::size_t i = 0; i + 1 < count; ++i) {
    const double left = curve.X[i];
    const double right = curve.X[i + 1];
    // Equal neighbours are passed over since the share below divides by their difference; -1 and 3
    // give a share of 0.25.
    if (!(left <= 0 && 0 <= right) || left == right) continue;
    const double share = -left / (right - left);
    const int column = static_cast<int>(
        std::nearbyint(columnOf(i, count) + share * (columnOf(i + 1, count) - columnOf(i, count))));
    for (int row = PlotTop + 2; row < bottom - 2; row += 2) {
      canvas.MoveToEx(column, row);
      canvas.LineTo(column, row + 1);
    }
    // A point exactly at 0 closes one interval and opens the next, so stopping here keeps the axis
    // to one column.
    break;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const double share = intensity ? curve.Intensity[i] : curve.Amplitude[i] / curve.GraphHeight;
    const int height = static_cast<int>(std::trunc(398 * share));
    const int column = columnOf(i, count);
    if (i == 0) {
      canvas.MoveToEx(column, bottom - height);
    } else {
      canvas.LineTo(column, bottom - height);
    }
  }
}

}  // namespace plot
