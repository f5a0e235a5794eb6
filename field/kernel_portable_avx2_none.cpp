// A processor without AVX2 (not x86-64): exact/instruction_set never chooses
// it there; should a caller ask for it all the same, it gets two lanes.

#include "field/internal/kernel.hpp"

namespace field::internal {

void accumulatePortableAvx2(const KernelArgs& args) { accumulatePortable(args); }

void sineCosinePortableAvx2(const double* x, double* sine, double* cosine, std::size_t count) {
  sineCosinePortable(x, sine, cosine, count);
}

}  // namespace field::internal
