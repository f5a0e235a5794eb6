// The sine and cosine with AVX-512F, eight arguments at a time. Compiled with
// -mavx512f; called only where the processor and system support it.

#include <immintrin.h>

#include "exact/internal/sine_cosine_lanes_body.hpp"

namespace exact::fpu::internal {

namespace {

struct Avx512 {
  using V = __m512d;
  using VI = __m512i;
  using Mask = __mmask8;
  static constexpr std::size_t kWidth = 8;
  static V broadcast(double v) { return _mm512_set1_pd(v); }
  static V fma(V a, V b, V c) { return _mm512_fmadd_pd(a, b, c); }
  static V abs(V v) { return _mm512_abs_pd(v); }
  static V negate(V v) { return asDouble(bitXor(asInteger(v), broadcastInteger(kSignBit))); }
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
  static unsigned bits(Mask m) { return m; }
  static V select(Mask m, V ifSet, V otherwise) { return _mm512_mask_blend_pd(m, otherwise, ifSet); }
  // 2^e and 2^-e for a normal v with 2^e <= |v| < 2^(e+1).
  static V binade(V v) { return asDouble(bitAnd(asInteger(v), broadcastInteger(kExponentBits))); }
  static V inverseBinade(V v) {
    return asDouble(subtract(broadcastInteger(kTwiceBias), bitAnd(asInteger(v), broadcastInteger(kExponentBits))));
  }

  // 64-bit integers in the lanes.
  static VI broadcastInteger(long long v) { return _mm512_set1_epi64(v); }
  static VI asInteger(V v) { return _mm512_castpd_si512(v); }
  static V asDouble(VI v) { return _mm512_castsi512_pd(v); }
  static VI bitAnd(VI a, VI b) { return _mm512_and_si512(a, b); }
  static VI bitOr(VI a, VI b) { return _mm512_or_si512(a, b); }
  static VI bitXor(VI a, VI b) { return _mm512_xor_si512(a, b); }
  static VI add(VI a, VI b) { return _mm512_add_epi64(a, b); }
  static VI subtract(VI a, VI b) { return _mm512_sub_epi64(a, b); }
  static VI shiftLeft(VI v, int n) { return _mm512_maskz_sll_epi64(0xFF, v, _mm_cvtsi32_si128(n)); }
  static VI shiftRight(VI v, int n) { return _mm512_maskz_srl_epi64(0xFF, v, _mm_cvtsi32_si128(n)); }
  static Mask greater(VI a, VI b) { return _mm512_cmpgt_epi64_mask(a, b); }
  static VI selectInteger(Mask m, VI ifSet, VI otherwise) { return _mm512_mask_blend_epi64(m, otherwise, ifSet); }

  // Eight extended numbers: significands and sign-exponent words.
  static void loadExtended(const unsigned char* p, VI& significand, VI& signExponent) {
    const VI first = _mm512_loadu_si512(p);
    const VI second = _mm512_loadu_si512(p + 64);
    significand = _mm512_permutex2var_epi64(first, _mm512_set_epi64(14, 12, 10, 8, 6, 4, 2, 0), second);
    signExponent = _mm512_permutex2var_epi64(first, _mm512_set_epi64(15, 13, 11, 9, 7, 5, 3, 1), second);
  }
  // Eight pairs of extended numbers, lane i as significand s, word t, then u, w.
  static void storeResults(unsigned char* p, VI s, VI t, VI u, VI w) {
    const VI low = _mm512_maskz_unpacklo_epi64(0xFF, s, t);   // lanes 0, 2, 4, 6
    const VI high = _mm512_maskz_unpackhi_epi64(0xFF, s, t);  // lanes 1, 3, 5, 7
    const VI lowCos = _mm512_maskz_unpacklo_epi64(0xFF, u, w);
    const VI highCos = _mm512_maskz_unpackhi_epi64(0xFF, u, w);
    const VI front = _mm512_maskz_shuffle_i64x2(0xFF, low, lowCos, 0x44);     // lanes 0, 2 of each
    const VI frontOdd = _mm512_maskz_shuffle_i64x2(0xFF, high, highCos, 0x44);  // lanes 1, 3
    const VI back = _mm512_maskz_shuffle_i64x2(0xFF, low, lowCos, 0xEE);
    const VI backOdd = _mm512_maskz_shuffle_i64x2(0xFF, high, highCos, 0xEE);
    _mm512_storeu_si512(p, _mm512_maskz_shuffle_i64x2(0xFF, front, frontOdd, 0x88));
    _mm512_storeu_si512(p + 64, _mm512_maskz_shuffle_i64x2(0xFF, front, frontOdd, 0xDD));
    _mm512_storeu_si512(p + 128, _mm512_maskz_shuffle_i64x2(0xFF, back, backOdd, 0x88));
    _mm512_storeu_si512(p + 192, _mm512_maskz_shuffle_i64x2(0xFF, back, backOdd, 0xDD));
  }

 private:
  static constexpr long long kSignBit = static_cast<long long>(0x8000000000000000u);
  static constexpr long long kExponentBits = 0x7FF0000000000000;
  static constexpr long long kTwiceBias = 0x7FE0000000000000;
};

}  // namespace

std::uint64_t sineCosineLanesAvx512(const LaneBlock& block) { return sineCosineLanes<Avx512>(block); }

}  // namespace exact::fpu::internal
