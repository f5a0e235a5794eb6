// The batch form of the correctly rounded sine and cosine: the extended
// arguments split into pairs of doubles, the vector lanes of the widest
// instruction set, and the kernel for one argument wherever the lanes leave a
// result open.

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "platform/fpu.hpp"
#include "platform/internal/sine_cosine_lanes.hpp"

namespace platform::fpu {

namespace {

using LaneKernel = std::uint64_t (*)(const internal::LaneBlock&);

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

// The lanes read the arguments and write the results in place, as the bytes
// of long double and SineCosine.
static_assert(sizeof(Extended) == 16 && sizeof(SineCosine) == 32);

detail::BatchPaths runLanes(LaneKernel kernel, const Extended* x, SineCosine* result, std::size_t count) {
  detail::BatchPaths paths;
  constexpr std::size_t kChunk = 64;  // one bit per lane in a 64-bit mask
  for (std::size_t start = 0; start < count; start += kChunk) {
    const std::size_t n = std::min(kChunk, count - start);
    const std::size_t whole = n / internal::kLanes * internal::kLanes;
    std::uint64_t open = 0;
    if (whole > 0) open = kernel({x + start, result + start, whole});
    if (whole < n) {
      // The last few through a full vector; its zeros are left open.
      Extended tailX[internal::kLanes] = {};
      SineCosine tailResult[internal::kLanes];
      std::copy(x + start + whole, x + start + n, tailX);
      open |= kernel({tailX, tailResult, internal::kLanes}) << whole;
      std::copy(tailResult, tailResult + (n - whole), result + start + whole);
    }
    if (n < kChunk) open &= (std::uint64_t{1} << n) - 1;
    for (; open != 0; open &= open - 1) {
      const auto i = start + static_cast<std::size_t>(__builtin_ctzll(open));
      result[i] = scalar(x[i], paths);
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
