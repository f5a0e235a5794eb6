// The batch form of the correctly rounded sine and cosine: the extended
// arguments split into pairs of doubles, the vector lanes of the widest
// instruction set, and the kernel for one argument wherever the lanes leave a
// result open.

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/fpu.hpp"
#include "platform/internal/sine_cosine_lanes.hpp"

namespace platform::fpu {

namespace {

using LaneKernel = void (*)(const internal::LaneBlock&);

LaneKernel kernelFor(InstructionSet set) {
  switch (set) {
    case InstructionSet::Avx512:
      return internal::sineCosineLanesAvx512;
    case InstructionSet::Avx2:
      return internal::sineCosineLanesAvx2;
    case InstructionSet::Plain:
      break;
  }
  return nullptr;
}

std::atomic<InstructionSet>& chosenSet() {
  static std::atomic<InstructionSet> chosen{bestInstructionSet()};
  return chosen;
}

// The kernel for one argument, counting the paths it takes.
SineCosine scalar(Extended x, detail::BatchPaths& paths) {
  ++paths.scalar;
  SineCosine result;
  if (detail::sineCosineFast(x, result)) return result;
  ++paths.exact;
  return detail::sineCosineExact(x);
}

// The lanes take arguments of magnitude 2^-33 to 2^12; there x = high + low
// exactly: high is x rounded to a double, and x - high, exact in the extended
// format, has at most 11 significant bits, none below 2^-97, so it is a double
// too. Other arguments get 0, which the lanes leave open.
void split(Extended x, double& high, double& low) {
  const Extended magnitude = std::fabs(x);
  if (magnitude >= 0x1p-33L && magnitude < 0x1p12L) [[likely]] {
    high = static_cast<double>(x);
    low = static_cast<double>(x - high);
  } else {
    high = 0;
    low = 0;
  }
}

detail::BatchPaths runLanes(LaneKernel kernel, const Extended* x, SineCosine* result, std::size_t count) {
  detail::BatchPaths paths;
  // The curve's blocks of sources fit one chunk; the arrays stay in the
  // nearest cache.
  constexpr std::size_t kChunk = 64;
  alignas(64) double high[kChunk];
  alignas(64) double low[kChunk];
  alignas(64) double sineHigh[kChunk];
  alignas(64) double sineLow[kChunk];
  alignas(64) double cosineHigh[kChunk];
  alignas(64) double cosineLow[kChunk];
  for (std::size_t start = 0; start < count; start += kChunk) {
    const std::size_t n = std::min(kChunk, count - start);
    const std::size_t padded = (n + internal::kLanes - 1) / internal::kLanes * internal::kLanes;
    for (std::size_t i = 0; i < n; ++i) split(x[start + i], high[i], low[i]);
    std::fill(high + n, high + padded, 0.0);
    std::fill(low + n, low + padded, 0.0);
    kernel({high, low, sineHigh, sineLow, cosineHigh, cosineLow, padded});
    for (std::size_t i = 0; i < n; ++i) {
      if (std::isnan(sineHigh[i])) [[unlikely]] {
        result[start + i] = scalar(x[start + i], paths);
      } else {
        // Exact: each sum is the extended number the lane decided on.
        result[start + i] = {Extended{sineHigh[i]} + sineLow[i], Extended{cosineHigh[i]} + cosineLow[i]};
      }
    }
  }
  return paths;
}

}  // namespace

detail::BatchPaths detail::sineCosineBatchWith(InstructionSet set, const Extended* x, SineCosine* result,
                                               std::size_t count) {
  const LaneKernel kernel = kernelFor(set);
  if (kernel != nullptr) return runLanes(kernel, x, result, count);
  BatchPaths paths;
  for (std::size_t i = 0; i < count; ++i) result[i] = scalar(x[i], paths);
  return paths;
}

void detail::useInstructionSet(InstructionSet set) { chosenSet().store(set, std::memory_order_relaxed); }

void sineCosineBatch(const Extended* x, SineCosine* result, std::size_t count) {
  detail::sineCosineBatchWith(chosenSet().load(std::memory_order_relaxed), x, result, count);
}

}  // namespace platform::fpu
