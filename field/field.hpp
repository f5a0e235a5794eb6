#pragma once

// The wave field in the plane between the row of sources and the screen: the
// same sources and phases as the interference curve, at any point (x, z), where
// z is the distance from the row of sources and x the position along it (the
// curve's screen is z = D, its samples x = X[i]). No user interface.
//
//   amplitudeAt({4, 0.25, 100, 1, 0.125}, X[462], 100) == curve.Amplitude[462]
//                                        (bit for bit, for every sample)
//   amplitudeAt(in, -x, z) == amplitudeAt(in, x, z)
//   amplitudeAt({2, 1, ...}, x, z) on r1 - r2 = (m + 1/2) * 1
//                                     -> below 1e-7: the residue of 3.1415927
//   amplitudeAt({2, 0, ...}, ...)     -> throws EZeroDivide, as the curve does
//
// The raster of a view computes the complex sums S of every pixel in double
// precision with vectorised sines and cosines, on all cores, a coarse preview
// first. A picture needs no more: at sample pixels the raster agrees with
// amplitudeAt to about 1e-13 times the source count (sines and cosines within
// 3.5 ulp, the phase multiplied by 2 * 3.1415927 / lambda instead of divided).
// Where a path holds nearly a whole number of wavelengths, double and
// extended precision may strip one wavelength more or less before the sine,
// and as 2 * 3.1415927 is not quite 2 pi the two can then differ by some 5e-8
// of the top: still far below a pixel.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "exact/control.hpp"
#include "exact/instruction_set.hpp"
#include "interference/interference.hpp"

namespace field {

// The time-averaged amplitude |S| at (x, z), summed exactly as the curve sums
// it (extended precision, rounded to double at every stored working value).
// Throws platform::EZeroDivide, EInvalidOp or EOverflow where the curve would.
double amplitudeAt(const interference::TWaveInput& input, double x, double z);

// The order a phasor chain is drawn in:
//   EdgeToEdge: from one end of the row to the other (the lowest source first,
//     the highest last), as a textbook draws it: the phase steps from source to
//     source by the same amount in the far field, so the chain bends one way
//     only and a minimum closes as a circle.
//   AsSummed: the upper half of the row outwards from the axis, then the lower
//     half outwards, the order the curve adds them in. A minimum then closes in
//     two loops, out and back.
enum class ChainOrder { EdgeToEdge, AsSummed };

// The phasors at (x, z) head to tail: point 0 is (0, 0), point k the sum of
// the first k phasors in `order`, and the last point the sum S itself, bit for
// bit the sums behind amplitudeAt in either order. With more sources than
// maxPoints only every step-th partial sum is kept (and always the last).
// The edge-to-edge sums are formed from the sums in the order of the curve
// (the lower half's outer j phasors are S minus the sum before them), so they
// may differ from a fresh sum in that order in the last bits of S.
struct PhasorChain {
  std::vector<double> x;  // partial sums Sx, starting with 0
  std::vector<double> y;  // partial sums Sy, starting with 0
  std::int64_t count = 0;  // phasors summed
  std::int64_t step = 1;   // phasors between neighbouring points
};
PhasorChain phasorChainAt(const interference::TWaveInput& input, double x, double z, std::int64_t maxPoints,
                          exact::ComputeControl* control = nullptr,
                          ChainOrder order = ChainOrder::EdgeToEdge);

// The chain of an arrangement of slits at (x, z): its phasors head to tail
// from the leftmost source to the rightmost, the order its curve adds them in,
// so the end is computeArrangement's sum to the bit at a screen point x = X_i,
// z = D. bySlit: one link per slit, the sum of its M phasors (partial sums at
// the slits' ends only), which shows how the slits' resultants add; step then
// counts whole slits. Throws as the exact curve does (EInvalidArrangement,
// EZeroDivide, EInvalidOp, EOverflow).
//   double slit of 2 x 20 sources at an envelope zero, bySlit -> two links of length about 0
PhasorChain arrangementPhasorChainAt(const interference::Arrangement& arrangement, double x, double z,
                                     std::int64_t maxPoints, exact::ComputeControl* control = nullptr,
                                     bool bySlit = false);

// A view of the plane, Width x Height pixels. Pixel (i, j) has its centre at
//   x = left + (i + 0.5) * (right - left) / width
//   z = top - (j + 0.5) * (top - bottom) / height,
// so row 0 is the far side (the screen, when top = D) and z falls downwards.
struct View {
  double left = 0;
  double right = 0;
  double bottom = 0;
  double top = 0;
  int width = 0;
  int height = 0;

  double pixelX(double i) const { return left + (i + 0.5) * (right - left) / width; }
  double pixelZ(double j) const { return top - (j + 0.5) * (top - bottom) / height; }
};

// Storage whose elements start uninitialised: the raster writes every pixel
// once before anything reads it, and zeroing megabytes first would cost as
// much as computing a field of a few sources.
template <class T>
struct UninitialisedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  UninitialisedAllocator() = default;
  template <class U>
  UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Arguments>
  void construct(U* p, Arguments&&... arguments) {
    ::new (static_cast<void*>(p)) U(std::forward<Arguments>(arguments)...);
  }
};
using Values = std::vector<double, UninitialisedAllocator<double>>;

// The complex sums of a view. While refining, only pixels on a grid of Step
// pixels are computed; the others show their grid pixel (indexOf says which).
struct Raster {
  View view;
  int step = 1;
  Values re;  // width * height, row by row
  Values im;

  std::size_t indexOf(int i, int j) const {
    return static_cast<std::size_t>(j - j % step) * view.width + static_cast<std::size_t>(i - i % step);
  }
};

// The instruction sets of the raster's kernels; the raster uses the widest
// this processor and system support (bestInstructionSet()).
using exact::InstructionSet;
using exact::bestInstructionSet;
using exact::nameOf;

// Grid steps of the refinement, coarsest first.
inline constexpr int kRefinementSteps[] = {8, 4, 2, 1};

// Computes the raster of `view`: first every 8th pixel in both directions, then
// every 4th, 2nd and all, calling onLevel (if given) with the raster after each
// level, on the calling thread. Progress counts pixel-source pairs; a cancel is
// answered within about a millisecond with exact::ECancelled. With a
// finestStep of 2, 4 or 8 the levels end there (raster.step == finestStep).
//
// Throws EZeroDivide or EInvalidOp for a wavelength of 0, as the curve's first
// step does, and EOverflow when a source position or a distance leaves the
// double range.
using LevelDone = std::function<void(const Raster& raster)>;
Raster computeRaster(const interference::TWaveInput& input, const View& view,
                      exact::ComputeControl* control = nullptr, const LevelDone& onLevel = {},
                      int finestStep = 1);

// The raster of an arrangement of slits (interference/arrangement.hpp): the
// same levels, kernels and precision, its sources at the exact curve's
// positions, slit after slit from the left, each slit's phasors turned by a
// further k * delta. Its row at z = D agrees with computeArrangement as the
// row's raster agrees with the curve. Throws EInvalidArrangement for an
// arrangement that interference::arrangementProblem refuses, EZeroDivide or
// EInvalidOp for a wavelength of 0 as the exact curve's first step does, and
// EOverflow as above.
//   computeArrangementRaster({K 2, lambda 1, D 10, g 2, ...}, view) -> the double slit's hyperbolas
Raster computeArrangementRaster(const interference::Arrangement& arrangement, const View& view,
                     exact::ComputeControl* control = nullptr, const LevelDone& onLevel = {}, int finestStep = 1);

// The amplitudes |S| of an arrangement at screen positions x (z = D), in
// double precision with the raster's kernels, on the calling thread: the
// preview a fit iterates on, never a result. The positions may be in any
// order and spacing; each agrees with computeArrangement at that point as the
// raster does. Errors and cancel as computeArrangementRaster.
//   approximateArrangementAt({K 2, lambda 1, D 10, g 2, ...}, {0}) -> {2}, to about 1e-15
std::vector<double> approximateArrangementAt(const interference::Arrangement& arrangement,
                                             const std::vector<double>& x, exact::ComputeControl* control = nullptr);

// The curve of `input` from the raster's sums: the same screen points, |S| in
// double precision with the vectorised sines and cosines, on the calling
// thread. A preview for a picture that must follow a slider, never a result:
// about 20 times as fast as ComputeCurve (10 000 sources: some 40 ms against
// over a second on one core), and as close to it as the raster is to
// amplitudeAt (above), so a curve drawn from it looks the same. GraphHeight, Scale and
// Height follow from its amplitudes as ComputeCurve derives them. Errors and
// cancel as computeRaster.
//   approximateCurve({4, 0.25, 100, 1, 0.125}).Amplitude[462]
//     -> ComputeCurve's 3.98668081396752, to about 1e-13
interference::TInterferenceCurve approximateCurve(const interference::TWaveInput& input,
                                                  exact::ComputeControl* control = nullptr);

// The same preview for an arrangement of slits: its P screen points at the
// exact curve's positions X, |S| there by approximateArrangementAt, and
// GraphHeight, Intensity and GraphWidth from them as computeArrangement
// derives them (in double; all intensities 0 where every amplitude is). Errors
// and cancel as computeArrangementRaster.
//   approximateArrangementCurve(double slit of 2 x 200 sources).Amplitude[i]
//     -> computeArrangement's, within about 1e-9 of the top (paths of
//        millions of wavelengths)
interference::ArrangementCurve approximateArrangementCurve(const interference::Arrangement& arrangement,
                                                         exact::ComputeControl* control = nullptr);

}  // namespace field
