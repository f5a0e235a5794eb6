// The phases with AVX2 and FMA, four sources at a time. Compiled with -mavx2
// -mfma; called only where the processor has both.

#include <immintrin.h>

#include "interference/internal/phase_lanes_body.hpp"

namespace interference::detail::lanes {

namespace {

struct Avx2 {
  using V = __m256d;
  using Mask = __m256d;  // all bits set in a chosen lane
  static constexpr std::size_t kWidth = 4;
  static V broadcast(double v) { return _mm256_set1_pd(v); }
  static V load(const double* p) { return _mm256_loadu_pd(p); }
  static void store(double* p, V v) { _mm256_storeu_pd(p, v); }
  static V fma(V a, V b, V c) { return _mm256_fmadd_pd(a, b, c); }
  static V sqrt(V v) { return _mm256_sqrt_pd(v); }
  static V abs(V v) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), v); }
  static V negate(V v) { return _mm256_xor_pd(v, _mm256_set1_pd(-0.0)); }
  static V floor(V v) { return _mm256_round_pd(v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC); }
  static V truncate(V v) { return _mm256_round_pd(v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC); }
  static V nearest(V v) { return _mm256_round_pd(v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC); }
  static Mask less(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
  static Mask lessEqual(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_LE_OQ); }
  static Mask equal(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_EQ_OQ); }
  static Mask both(Mask a, Mask b) { return _mm256_and_pd(a, b); }
  static Mask either(Mask a, Mask b) { return _mm256_or_pd(a, b); }
  static unsigned bits(Mask m) { return static_cast<unsigned>(_mm256_movemask_pd(m)); }
  static V select(Mask m, V ifSet, V otherwise) { return _mm256_blendv_pd(otherwise, ifSet, m); }
  // 2^e and 2^-e for a normal v with 2^e <= |v| < 2^(e+1).
  static V binade(V v) { return _mm256_and_pd(v, _mm256_castsi256_pd(_mm256_set1_epi64x(kExponentBits))); }
  static V inverseBinade(V v) {
    const __m256i exponent = _mm256_and_si256(_mm256_castpd_si256(v), _mm256_set1_epi64x(kExponentBits));
    return _mm256_castsi256_pd(_mm256_sub_epi64(_mm256_set1_epi64x(kTwiceBias), exponent));
  }

 private:
  static constexpr long long kExponentBits = 0x7FF0000000000000;
  static constexpr long long kTwiceBias = 0x7FE0000000000000;
};

}  // namespace

std::uint64_t phaseLanesAvx2(const PhaseBlock& block) { return phaseLanes<Avx2>(block); }

}  // namespace interference::detail::lanes
