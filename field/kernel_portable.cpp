// The raster kernel where SLEEF is not available (the Windows build, whose
// Debian source of SLEEF could not be fetched): one pixel at a time, with the
// C library's sine and cosine. The picture is the same to the eye; its last
// bits differ from those of the SLEEF kernels.

#include <cmath>

#include "field/internal/kernel_body.hpp"

namespace field::internal {

namespace {

struct Portable {
  using V = double;
  static constexpr std::size_t kWidth = 1;
  static V load(const double* p) { return *p; }
  static void store(double* p, V v) { *p = v; }
  static V broadcast(double v) { return v; }
  static V sqrt(V v) { return __builtin_sqrt(v); }
  static V trunc(V v) { return __builtin_trunc(v); }
  static void sincos(V v, V& sine, V& cosine) {
    sine = std::sin(v);
    cosine = std::cos(v);
  }
};

}  // namespace

void accumulatePlain(const KernelArgs& args) { accumulateWith<Portable>(args); }
// The Windows build never chooses the vector sets (exact/instruction_set);
// should a caller ask for them all the same, it gets the one kernel there is.
void accumulateAvx2(const KernelArgs& args) { accumulatePlain(args); }
void accumulateAvx512(const KernelArgs& args) { accumulatePlain(args); }

}  // namespace field::internal
