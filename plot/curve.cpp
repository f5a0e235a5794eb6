#include "plot/curve.hpp"

#include <cstdint>

#include "exact/fpu.hpp"

namespace plot {

void drawPlotFrame(Canvas& canvas) {
  canvas.Brush.Color = Qt::white;
  canvas.Pen.Width = 3;
  canvas.Rectangle(PlotLeft, PlotTop, PlotLeft + PlotWidth, PlotTop + PlotHeight);
}

std::array<std::int32_t, interference::PointCount> curveRows(const interference::TInterferenceCurve& curve) {
  // Rounding must be to nearest whatever mode the caller left the unit in.
  const exact::fpu::ScopedEnvironment environment;
  std::array<std::int32_t, interference::PointCount> rows{};
  for (int k = 0; k < interference::PointCount; ++k) {
    const std::int64_t height = exact::fpu::roundToInt64(curve.Height[k]);
    // Unsigned arithmetic wraps modulo 2^32 by definition; the conversion back
    // to int32 is modular since C++20.
    rows[k] = static_cast<std::int32_t>(static_cast<std::uint32_t>(PlotTop + PlotHeight) -
                                        static_cast<std::uint32_t>(height));
  }
  return rows;
}

void drawCurve(Canvas& canvas, const interference::TInterferenceCurve& curve) {
  canvas.MoveToEx(PlotLeft, PlotTop);
  canvas.Pen.Width = 1;
  const std::array<std::int32_t, interference::PointCount> rows = curveRows(curve);
  for (int k = 0; k < interference::PointCount; ++k) canvas.LineTo(PlotLeft + k, rows[k]);
}

}  // namespace plot
