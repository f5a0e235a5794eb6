// The raster kernel with AVX-512F, eight pixels at a time. Compiled with
// -mavx512f; called only where the processor and system support it.

#include <immintrin.h>
#include <sleef.h>

#include "field/internal/kernel_body.hpp"

namespace field::internal {

namespace {

struct Avx512 {
  using V = __m512d;
  static constexpr std::size_t kWidth = 8;
  static V load(const double* p) { return _mm512_loadu_pd(p); }
  static void store(double* p, V v) { _mm512_storeu_pd(p, v); }
  static V broadcast(double v) { return _mm512_set1_pd(v); }
  // The zero-masked forms with every lane chosen: the plain ones start from an
  // undefined vector, which GCC 12 reports as possibly uninitialised.
  static V sqrt(V v) { return _mm512_maskz_sqrt_pd(0xFF, v); }
  static V trunc(V v) { return _mm512_maskz_roundscale_pd(0xFF, v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC); }
  static void sincos(V v, V& sine, V& cosine) {
    const Sleef___m512d_2 both = Sleef_sincosd8_u35avx512f(v);
    sine = both.x;
    cosine = both.y;
  }
};

}  // namespace

void accumulateAvx512(const KernelArgs& args) { accumulateWith<Avx512>(args); }

}  // namespace field::internal
