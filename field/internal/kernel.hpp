#pragma once

// Internal to field/: the innermost loop of the raster, once per instruction
// set. Each version lives in a source file of its own compiled for that set;
// the raster chooses one at run time.

#include <cstddef>

namespace field::internal {

// Pixels per call are padded to a multiple of this, the widest vector.
inline constexpr std::size_t kLanes = 8;

// Adds to re[p], im[p] the unit phasors of the given sources at the pixels
// (x[p], z), p < count (a multiple of kLanes):
//   r = sqrt((x - q)^2 + z^2), g = r - trunc(r / lambda) * lambda,
//   phase = 2 * 3.1415927 * g / lambda (+ turns[s] when given),
//   S += (cos phase, sin phase).
// Without turns (the row's sources, all in phase) the loop adds nothing to
// the phase, so the row's sums keep their bits.
struct KernelArgs {
  const double* sources;
  std::size_t sourceCount;
  double zSquared;
  double lambda;
  const double* x;
  double* re;
  double* im;
  std::size_t count;
  const double* turns = nullptr;  // per source, in radians: an arrangement's phase steps
};

// With SLEEF's sine and cosine; where the build has no SLEEF, these are the
// portable kernels below (kernel_sleef_none.cpp).
void accumulatePlain(const KernelArgs& args);
void accumulateAvx2(const KernelArgs& args);
void accumulateAvx512(const KernelArgs& args);

// With our own sine and cosine (sine_cosine.hpp): two lanes with the base
// instruction set, four with AVX2 (where the processor has none of it: two).
// Both give the same bits.
void accumulatePortable(const KernelArgs& args);
void accumulatePortableAvx2(const KernelArgs& args);

// That sine and cosine of count doubles, as the portable kernels compute them.
void sineCosinePortable(const double* x, double* sine, double* cosine, std::size_t count);
void sineCosinePortableAvx2(const double* x, double* sine, double* cosine, std::size_t count);

}  // namespace field::internal
