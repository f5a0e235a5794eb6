#pragma once

// Internal to platform/: the correctly rounded sine and cosine of several
// arguments at once, in the lanes of a vector, once per instruction set. Each
// version lives in a source file of its own compiled for that set; the batch
// form of sineCosine chooses one at run time and answers every lane they leave
// open with the kernel for one argument.

#include <cstddef>

namespace platform::fpu::internal {

// Arguments per call are padded to a multiple of this, the widest vector.
inline constexpr std::size_t kLanes = 8;

// Lane i holds the extended argument x = high[i] + low[i], split exactly into
// two doubles. For 2^-33 <= |high[i]| < 2^12 the kernel writes sin x and cos x,
// each correctly rounded to the extended format, as sineHigh[i] + sineLow[i]
// and cosineHigh[i] + cosineLow[i]: pairs of doubles whose sum, formed in the
// extended format, is exact and is that rounded value. Where it cannot vouch
// for both roundings, or the argument lies outside that range, it writes a NaN
// to sineHigh[i] and nothing else of the lane counts.
struct LaneBlock {
  const double* high;
  const double* low;
  double* sineHigh;
  double* sineLow;
  double* cosineHigh;
  double* cosineLow;
  std::size_t count;  // a multiple of kLanes
};

void sineCosineLanesAvx2(const LaneBlock& block);
void sineCosineLanesAvx512(const LaneBlock& block);

}  // namespace platform::fpu::internal
