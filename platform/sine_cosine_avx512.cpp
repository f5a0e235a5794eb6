// The sine and cosine with AVX-512F, eight arguments at a time. Compiled with
// -mavx512f; called only where the processor and system support it.

#include <immintrin.h>

#include "platform/internal/sine_cosine_lanes_body.hpp"

namespace platform::fpu::internal {

namespace {

struct Avx512 {
  using V = __m512d;
  using Mask = __mmask8;
  static constexpr std::size_t kWidth = 8;
  static V load(const double* p) { return _mm512_loadu_pd(p); }
  static void store(double* p, V v) { _mm512_storeu_pd(p, v); }
  static V broadcast(double v) { return _mm512_set1_pd(v); }
  static V fma(V a, V b, V c) { return _mm512_fmadd_pd(a, b, c); }
  static V abs(V v) { return _mm512_abs_pd(v); }
  static V negate(V v) { return flip(v, static_cast<long long>(0x8000000000000000u)); }
  // The zero-masked forms with every lane chosen: the plain ones start from an
  // undefined vector, which GCC 12 reports as possibly uninitialised.
  static V floor(V v) { return _mm512_maskz_roundscale_pd(0xFF, v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC); }
  static V nearest(V v) { return _mm512_maskz_roundscale_pd(0xFF, v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC); }
  // index holds whole numbers in [0, 256].
  static V gather(const double* table, V index) {
    return _mm512_mask_i32gather_pd(_mm512_setzero_pd(), 0xFF, _mm512_maskz_cvtpd_epi32(0xFF, index), table, 8);
  }
  static Mask less(V a, V b) { return _mm512_cmp_pd_mask(a, b, _CMP_LT_OQ); }
  static Mask lessEqual(V a, V b) { return _mm512_cmp_pd_mask(a, b, _CMP_LE_OQ); }
  static Mask equal(V a, V b) { return _mm512_cmp_pd_mask(a, b, _CMP_EQ_OQ); }
  static Mask both(Mask a, Mask b) { return static_cast<Mask>(a & b); }
  static Mask either(Mask a, Mask b) { return static_cast<Mask>(a | b); }
  static V select(Mask m, V ifSet, V otherwise) { return _mm512_mask_blend_pd(m, otherwise, ifSet); }
  // 2^e and 2^-e for a normal v with 2^e <= |v| < 2^(e+1).
  static V binade(V v) {
    return _mm512_castsi512_pd(_mm512_and_si512(_mm512_castpd_si512(v), _mm512_set1_epi64(kExponentBits)));
  }
  static V inverseBinade(V v) {
    const __m512i exponent = _mm512_and_si512(_mm512_castpd_si512(v), _mm512_set1_epi64(kExponentBits));
    return _mm512_castsi512_pd(_mm512_sub_epi64(_mm512_set1_epi64(kTwiceBias), exponent));
  }

 private:
  static constexpr long long kExponentBits = 0x7FF0000000000000;
  static constexpr long long kTwiceBias = 0x7FE0000000000000;
  static V flip(V v, long long bits) {
    return _mm512_castsi512_pd(_mm512_xor_si512(_mm512_castpd_si512(v), _mm512_set1_epi64(bits)));
  }
};

}  // namespace

void sineCosineLanesAvx512(const LaneBlock& block) { sineCosineLanes<Avx512>(block); }

}  // namespace platform::fpu::internal
