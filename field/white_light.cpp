#include "field/white_light.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "exact/parallel_for.hpp"
#include "field/field.hpp"
#include "field/internal/raster.hpp"

namespace field {

namespace {

constexpr int kPoints = interference::PointCount;

// The largest value at points 1 .. 638; the axis point may lie far above.
double topBesideTheAxis(const std::array<double, kPoints>& values) {
  return *std::max_element(values.begin() + 1, values.end());
}

void divideBy(std::array<double, kPoints>& values, double top) {
  if (!(top > 0) || !std::isfinite(top)) return;
  for (double& value : values) value /= top;
}

}  // namespace

WhiteLight whiteLight(const interference::TWaveInput& input, double nanometresPerUnit,
                      exact::ComputeControl* control) {
  if (!(nanometresPerUnit > 0) || !std::isfinite(nanometresPerUnit)) {
    throw std::invalid_argument("Weißes Licht braucht eine Längeneinheit");
  }
  // One row of pixels on the screen, pixel i centred on i * ScreenStep.
  const double step = input.ScreenStep;
  View screen;
  screen.left = -step / 2;
  screen.right = screen.left + kPoints * step;
  screen.bottom = input.ScreenDistance;
  screen.top = input.ScreenDistance;
  screen.width = kPoints;
  screen.height = 1;

  WhiteLight light;
  light.intensity.resize(kWhiteLightLines);
  // The lines share the cores, one line to a core: a raster shares its rows
  // among the cores, and this one has a single row. Every line watches the
  // caller's control, so a cancel reaches all of them; their progress is not
  // shown. The first failure in the order of the lines is the one thrown.
  exact::ComputeControl own;
  exact::ComputeControl& used = control != nullptr ? *control : own;
  static const InstructionSet best = bestInstructionSet();
  exact::parallelFor(kWhiteLightLines, used, [&](const exact::ParallelItem& item) {
    const int k = item.index();
    interference::TWaveInput line = input;
    line.WaveLength = whiteLightNanometres(k) / nanometresPerUnit;
    const Raster sums = detail::computeRasterWith(line, screen, best, 1, &used, {});
    std::array<double, kPoints>& intensity = light.intensity[static_cast<std::size_t>(k)];
    for (std::size_t i = 0; i < intensity.size(); ++i) {
      intensity[i] = sums.re[i] * sums.re[i] + sums.im[i] * sums.im[i];
    }
  });
  double top = 0;
  for (const auto& intensity : light.intensity) top = std::max(top, topBesideTheAxis(intensity));
  for (auto& intensity : light.intensity) {
    divideBy(intensity, top);
    for (std::size_t i = 0; i < intensity.size(); ++i) light.total[i] += intensity[i] / kWhiteLightLines;
  }
  divideBy(light.total, topBesideTheAxis(light.total));
  return light;
}

ArrangementWhiteLight arrangementWhiteLight(const interference::Arrangement& arrangement, double nanometresPerUnit,
                                            exact::ComputeControl* control) {
  if (!(nanometresPerUnit > 0) || !std::isfinite(nanometresPerUnit)) {
    throw std::invalid_argument("Weißes Licht braucht eine Längeneinheit");
  }
  if (const auto problem = interference::arrangementProblem(arrangement)) {
    throw interference::EInvalidArrangement(*problem);
  }
  const std::size_t points = static_cast<std::size_t>(arrangement.PointCount);
  ArrangementWhiteLight light;
  light.intensity.assign(kWhiteLightLines, std::vector<double>(points, 0));
  light.total.assign(points, 0);
  exact::ComputeControl own;
  exact::ComputeControl& used = control != nullptr ? *control : own;
  exact::parallelFor(kWhiteLightLines, used, [&](const exact::ParallelItem& item) {
    const int k = item.index();
    interference::Arrangement line = arrangement;
    line.WaveLength = whiteLightNanometres(k) / nanometresPerUnit;
    const interference::ArrangementCurve curve = approximateArrangementCurve(line, &used);
    std::vector<double>& intensity = light.intensity[static_cast<std::size_t>(k)];
    for (std::size_t i = 0; i < points; ++i) intensity[i] = curve.Amplitude[i] * curve.Amplitude[i];
  });
  // Both sides are computed, the axis among them: one top over all points.
  double top = 0;
  for (const auto& intensity : light.intensity) top = std::max(top, *std::max_element(intensity.begin(), intensity.end()));
  for (auto& intensity : light.intensity) {
    if (top > 0 && std::isfinite(top)) {
      for (double& value : intensity) value /= top;
    }
    for (std::size_t i = 0; i < points; ++i) light.total[i] += intensity[i] / kWhiteLightLines;
  }
  const double totalTop = *std::max_element(light.total.begin(), light.total.end());
  if (totalTop > 0 && std::isfinite(totalTop)) {
    for (double& value : light.total) value /= totalTop;
  }
  return light;
}

}  // namespace field
