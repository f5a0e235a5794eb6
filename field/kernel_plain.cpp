// The raster kernel for any x86-64 processor, one pixel at a time.

#include <sleef.h>

#include "field/internal/kernel_body.hpp"

namespace field::internal {

namespace {

struct Scalar {
  using V = double;
  static constexpr std::size_t kWidth = 1;
  static V load(const double* p) { return *p; }
  static void store(double* p, V v) { *p = v; }
  static V broadcast(double v) { return v; }
  static V sqrt(V v) { return __builtin_sqrt(v); }
  static V trunc(V v) { return __builtin_trunc(v); }
  static void sincos(V v, V& sine, V& cosine) {
    const Sleef_double2 both = Sleef_sincos_u35(v);
    sine = both.x;
    cosine = both.y;
  }
};

}  // namespace

void accumulatePlain(const KernelArgs& args) { accumulateWith<Scalar>(args); }

}  // namespace field::internal
