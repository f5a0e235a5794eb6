// A processor without the vector sets the phase lanes are written for (64-bit
// ARM): their entry point exists, but exact::supports() never lets it be
// chosen, and called all the same it leaves every lane open, for the x87
// code's phases to answer.

#include "interference/internal/phase_lanes.hpp"

namespace interference::detail::lanes {

std::uint64_t phaseLanesAvx2(const PhaseBlock& block) {
  const std::uint64_t all = block.count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << block.count) - 1;
  *block.phiOpen = all;
  return all;
}

// Never called: rowLanesTake refuses every set here.
void rowLanesAvx2(const RowBlock&) {}

std::uint64_t sumLanesAvx2(const SumBlock& block) {
  return block.count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << block.count) - 1;
}

}  // namespace interference::detail::lanes
