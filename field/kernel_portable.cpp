// The raster kernel with our own sine and cosine, two pixels at a time: the
// base instruction set on x86-64 (SSE2), any processor elsewhere. The field's
// kernel where the build has no SLEEF (Windows, the browser), and in every
// build for the tests' comparison with the SLEEF kernels.

#include "field/internal/kernel_portable_body.hpp"

namespace field::internal {

void accumulatePortable(const KernelArgs& args) { accumulateWith<PortableLanes<2>>(args); }

void sineCosinePortable(const double* x, double* sine, double* cosine, std::size_t count) {
  sineCosineOver<PortableLanes<2>>(x, sine, cosine, count);
}

}  // namespace field::internal
