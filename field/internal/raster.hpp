#pragma once

// Internal to field/ (its tests and benchmarks see it too): the raster with
// its choices fixed, so that they can be compared.

#include "field/field.hpp"

namespace field::detail {

// computeRaster with the instruction set and thread count fixed (0: every core
// the process may use).
// The set must be supported.
Raster computeRasterWith(const interference::TWaveInput& input, const View& view, InstructionSet set,
                         unsigned threads, exact::ComputeControl* control, const LevelDone& onLevel,
                         int finestStep = 1);

}  // namespace field::detail
