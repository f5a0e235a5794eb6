// The sine and cosine with AVX2 and FMA, four arguments at a time. Compiled
// with -mavx2 -mfma; called only where the processor has both.

#include "exact/internal/sine_cosine_avx2_vector.hpp"
#include "exact/internal/sine_cosine_lanes_body.hpp"

namespace exact::fpu::internal {

std::uint64_t sineCosineLanesAvx2(const LaneBlock& block) { return sineCosineLanes<Avx2>(block); }

}  // namespace exact::fpu::internal
