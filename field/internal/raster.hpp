#pragma once

// Internal to field/ (its tests and benchmarks see it too): the raster with
// its choices fixed, so that they can be compared.

#include "field/field.hpp"

namespace field::detail {

// The kernels' sine and cosine: the build's (SLEEF's where the build has
// SLEEF, else the portable ones) or our own portable ones, in any build.
enum class Kernels { Build, Portable };

// computeRaster with the instruction set, thread count (0: every core the
// process may use) and kernels fixed.
// The set must be supported.
Raster computeRasterWith(const interference::TWaveInput& input, const View& view, InstructionSet set,
                         unsigned threads, exact::ComputeControl* control, const LevelDone& onLevel,
                         int finestStep = 1, Kernels kernels = Kernels::Build);

}  // namespace field::detail
