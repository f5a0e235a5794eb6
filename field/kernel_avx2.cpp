// The raster kernel with AVX2 and FMA, four pixels at a time. Compiled with
// -mavx2 -mfma (SLEEF's AVX2 functions need both); called only where the
// processor has them.

#include <immintrin.h>
#include <sleef.h>

#include "field/internal/kernel_body.hpp"

namespace field::internal {

namespace {

struct Avx2 {
  using V = __m256d;
  static constexpr std::size_t kWidth = 4;
  static V load(const double* p) { return _mm256_loadu_pd(p); }
  static void store(double* p, V v) { _mm256_storeu_pd(p, v); }
  static V broadcast(double v) { return _mm256_set1_pd(v); }
  static V sqrt(V v) { return _mm256_sqrt_pd(v); }
  static V trunc(V v) { return _mm256_round_pd(v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC); }
  static void sincos(V v, V& sine, V& cosine) {
    const Sleef___m256d_2 both = Sleef_sincosd4_u35avx2(v);
    sine = both.x;
    cosine = both.y;
  }
};

}  // namespace

void accumulateAvx2(const KernelArgs& args) { accumulateWith<Avx2>(args); }

}  // namespace field::internal
