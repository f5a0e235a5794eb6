// A processor without the vector sets the lanes are written for (64-bit ARM):
// their entry points exist, but supports() never lets them be chosen, and
// one called all the same leaves every lane open, for the kernel for one
// argument to answer.

#include "exact/internal/sine_cosine_lanes.hpp"

namespace exact::fpu::internal {

namespace {

std::uint64_t allOpen(const LaneBlock& block) {
  return block.count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << block.count) - 1;
}

}  // namespace

std::uint64_t sineCosineLanesAvx2(const LaneBlock& block) { return allOpen(block); }
std::uint64_t sineCosineLanesAvx512(const LaneBlock& block) { return allOpen(block); }

}  // namespace exact::fpu::internal
