// A processor without the vector sets the field's kernels are written for
// (64-bit ARM): exact/instruction_set never chooses them there; should a
// caller ask for them all the same, it gets the plain kernel.

#include "field/internal/kernel.hpp"

namespace field::internal {

void accumulateAvx2(const KernelArgs& args) { accumulatePlain(args); }
void accumulateAvx512(const KernelArgs& args) { accumulatePlain(args); }

}  // namespace field::internal
