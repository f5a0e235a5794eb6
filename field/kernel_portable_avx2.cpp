// The raster kernel with our own sine and cosine, four pixels at a time.
// Compiled with -mavx2 (no FMA: nothing here is fused, so the bits are those
// of the two-lane kernel); called only where the processor has AVX2.

#include "field/internal/kernel_portable_body.hpp"

namespace field::internal {

void accumulatePortableAvx2(const KernelArgs& args) { accumulateWith<PortableLanes<4>>(args); }

void sineCosinePortableAvx2(const double* x, double* sine, double* cosine, std::size_t count) {
  sineCosineOver<PortableLanes<4>>(x, sine, cosine, count);
}

}  // namespace field::internal
