// A build without SLEEF (Windows, whose Debian source of SLEEF could not be
// fetched; the browser; KREISWELLEN_FIELD_SLEEF=OFF): the SLEEF kernels' names
// give the portable kernel of the same width, AVX-512 the four lanes of AVX2.

#include "field/internal/kernel.hpp"

namespace field::internal {

void accumulatePlain(const KernelArgs& args) { accumulatePortable(args); }
void accumulateAvx2(const KernelArgs& args) { accumulatePortableAvx2(args); }
void accumulateAvx512(const KernelArgs& args) { accumulatePortableAvx2(args); }

}  // namespace field::internal
