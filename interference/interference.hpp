#pragma once

// The interference curve: at 640 screen points, the superposition of the unit
// circular waves of a row of in-phase point sources, and its scaling into the
// pixel heights of a plot 400 pixels high. Pure computation, no user interface.

#include <array>
#include <cstdint>

#include "exact/control.hpp"

namespace interference {

// Screen points sampled per curve; the last one is computed but not kept.
inline constexpr int SampleCount = 640;
// Plot points kept: the first SampleCount - 1 samples.
inline constexpr int PointCount = SampleCount - 1;

// The five inputs, in one common length unit.
struct TWaveInput {
  std::int32_t SourceCount;  // N, meant to be even; odd N acts as N + 1, N < 2 as 2
  double WaveLength;         // lambda
  double ScreenDistance;     // D, between the row of sources and the screen
  double SourceSpacing;      // d, between neighbouring sources
  double ScreenStep;         // delta x, between neighbouring screen points

  // Equal values, as doubles compare: 0 and -0 are equal, a NaN equals nothing.
  bool operator==(const TWaveInput&) const = default;
};

// The sources in each half of the row. The sampling places a source, then
// tests N / 2 > j with j the sources placed so far, so a half holds ceil(N / 2)
// sources and never fewer than one: an odd N acts as N + 1, and N below 2 as 2.
// Every module that counts, places or draws the sources asks here.
//   4 -> 2    3 -> 2    2 -> 1    1 -> 1    0 -> 1    -5 -> 1
//   2147483647 -> 1073741824 (beyond what a 32-bit N / 2 * 2 could hold)
constexpr std::int64_t sourcesPerHalf(std::int32_t sourceCount) {
  const std::int64_t half = (std::int64_t{sourceCount} + 1) / 2;
  return half < 1 ? 1 : half;
}

struct TInterferenceCurve {
  std::array<double, PointCount> Amplitude;  // resulting amplitude per screen point
  double GraphHeight;  // largest of Amplitude[1..638]; the axis point is left out
  double GraphWidth;   // 640 * ScreenStep
  double Scale;        // 398 / GraphHeight, pixels per amplitude unit
  std::array<double, PointCount> Height;  // trunc(Scale * Amplitude[k]), whole pixels
};

// The screen positions of the samples: the running sum 0, dx, (0 + dx) + dx, ...,
// each sum rounded to double, continued while 640 * dx >= X and for at most 640
// samples. Count is the number of samples taken; Overflow tells that sampling
// ended because the next sum left the double range (ComputeCurve then throws
// EOverflow once the samples before it are done).
//
//   screenPositions(0.125)  -> Count 640, X[1] == 0.125, X[639] == 79.875
//   screenPositions(0)      -> Count 640, every X 0
//   screenPositions(-1)     -> Count 1 (only the axis)
//   screenPositions(1e306)  -> Overflow, Count 180
struct ScreenPositions {
  std::array<double, SampleCount> X;
  int Count;
  bool Overflow;
};
ScreenPositions screenPositions(double ScreenStep);

// Samples the screen from the symmetry axis outwards and scales the result.
//
// Every expression is evaluated in the x87 extended format and rounded to double
// where a working value or result field is stored: the curve is defined by that
// evaluation, and plain double evaluation moves results in the last digits and
// can move a height by a pixel (the defaults' highest point is 397 here, 398 in
// double), which a student comparing plots would see.
// The sine and cosine of each phase are correctly rounded to the extended
// format, so no amplitude depends on the last bit of a library's sine.
//
//   {4, 0.25, 100, 1, 0.125}  -> GraphWidth 80, maximum at sample 462,
//                                Height[462] == 397, Height[0] == 396
//   {2, 0.75, 1, 3.3, 0.01}   -> Amplitude[0] == 2, Height[0] == 398
//   {3, ...} == {4, ...};  {1, ...} == {0, ...} == {-5, ...} == {2, ...}
//   ScreenStep == 0           -> all 640 samples at the axis, GraphWidth 0
//   ScreenStep < 0            -> only the axis sample is taken; the others stay 0,
//                                so scaling throws EZeroDivide
//   WaveLength == 0           -> throws EZeroDivide (EInvalidOp when d == D == 0)
//   a value beyond the double range in a stored working value -> throws EOverflow
//
// Throws platform::EZeroDivide, EInvalidOp or EOverflow at the first failing
// operation; no partial result is returned. The caller's floating-point
// environment is the same afterwards, whether the call returns or throws.
//
// Large curves are computed on all cores; every bit of the result, and which
// error is thrown, are the same as in the one-thread order described above.
// With a control, another thread can follow the progress and cancel; a
// cancelled call throws ECancelled.
TInterferenceCurve ComputeCurve(const TWaveInput& input, exact::ComputeControl* control = nullptr);

}  // namespace interference

// The second model: slits of any count and width, a phase step, both sides.
#include "interference/arrangement.hpp"
