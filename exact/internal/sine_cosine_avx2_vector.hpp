#pragma once

// Internal to the AVX2 kernels: a vector of four doubles and its operations,
// the L of the sine and cosine lanes (sine_cosine_lanes_body.hpp). Included
// only by sources compiled with -mavx2 -mfma, each of which gets its own copy
// (the unnamed namespace), so none of this code is shared with one compiled
// for another set.

#include <immintrin.h>

#include <cstddef>

namespace exact::fpu::internal {

namespace {

struct Avx2 {
  using V = __m256d;
  using VI = __m256i;
  using Mask = __m256d;  // all bits set in a chosen lane
  static constexpr std::size_t kWidth = 4;
  static V broadcast(double v) { return _mm256_set1_pd(v); }
  static V fma(V a, V b, V c) { return _mm256_fmadd_pd(a, b, c); }
  static V abs(V v) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), v); }
  static V negate(V v) { return _mm256_xor_pd(v, _mm256_set1_pd(-0.0)); }
  static V floor(V v) { return _mm256_round_pd(v, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC); }
  static V nearest(V v) { return _mm256_round_pd(v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC); }
  // index holds whole numbers in [0, 256].
  static V gather(const double* table, V index) {
    return _mm256_mask_i32gather_pd(_mm256_setzero_pd(), table, _mm256_cvtpd_epi32(index),
                                    _mm256_castsi256_pd(_mm256_set1_epi64x(-1)), 8);
  }
  static Mask less(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
  static Mask lessEqual(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_LE_OQ); }
  static Mask equal(V a, V b) { return _mm256_cmp_pd(a, b, _CMP_EQ_OQ); }
  static Mask both(Mask a, Mask b) { return _mm256_and_pd(a, b); }
  static Mask either(Mask a, Mask b) { return _mm256_or_pd(a, b); }
  static unsigned bits(Mask m) { return static_cast<unsigned>(_mm256_movemask_pd(m)); }
  static V select(Mask m, V ifSet, V otherwise) { return _mm256_blendv_pd(otherwise, ifSet, m); }
  // 2^e and 2^-e for a normal v with 2^e <= |v| < 2^(e+1).
  static V binade(V v) { return asDouble(bitAnd(asInteger(v), broadcastInteger(kExponentBits))); }
  static V inverseBinade(V v) {
    return asDouble(subtract(broadcastInteger(kTwiceBias), bitAnd(asInteger(v), broadcastInteger(kExponentBits))));
  }

  // 64-bit integers in the lanes.
  static VI broadcastInteger(long long v) { return _mm256_set1_epi64x(v); }
  static VI asInteger(V v) { return _mm256_castpd_si256(v); }
  static V asDouble(VI v) { return _mm256_castsi256_pd(v); }
  static VI bitAnd(VI a, VI b) { return _mm256_and_si256(a, b); }
  static VI bitOr(VI a, VI b) { return _mm256_or_si256(a, b); }
  static VI add(VI a, VI b) { return _mm256_add_epi64(a, b); }
  static VI subtract(VI a, VI b) { return _mm256_sub_epi64(a, b); }
  static VI shiftLeft(VI v, int n) { return _mm256_sll_epi64(v, _mm_cvtsi32_si128(n)); }
  static VI shiftRight(VI v, int n) { return _mm256_srl_epi64(v, _mm_cvtsi32_si128(n)); }
  static Mask greater(VI a, VI b) { return _mm256_castsi256_pd(_mm256_cmpgt_epi64(a, b)); }
  static VI selectInteger(Mask m, VI ifSet, VI otherwise) {
    return asInteger(_mm256_blendv_pd(asDouble(otherwise), asDouble(ifSet), m));
  }

  // Four extended numbers: significands and sign-exponent words.
  static void loadExtended(const unsigned char* p, VI& significand, VI& signExponent) {
    const VI first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
    const VI second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
    significand = _mm256_permute4x64_epi64(_mm256_unpacklo_epi64(first, second), 0xD8);
    signExponent = _mm256_permute4x64_epi64(_mm256_unpackhi_epi64(first, second), 0xD8);
  }
  // Four pairs of extended numbers, lane i as significand s, word t, then u, w.
  static void storeResults(unsigned char* p, VI s, VI t, VI u, VI w) {
    const VI low = _mm256_unpacklo_epi64(s, t);   // lanes 0, 2
    const VI high = _mm256_unpackhi_epi64(s, t);  // lanes 1, 3
    const VI lowCos = _mm256_unpacklo_epi64(u, w);
    const VI highCos = _mm256_unpackhi_epi64(u, w);
    auto* out = reinterpret_cast<__m256i*>(p);
    _mm256_storeu_si256(out, _mm256_permute2x128_si256(low, lowCos, 0x20));
    _mm256_storeu_si256(out + 1, _mm256_permute2x128_si256(high, highCos, 0x20));
    _mm256_storeu_si256(out + 2, _mm256_permute2x128_si256(low, lowCos, 0x31));
    _mm256_storeu_si256(out + 3, _mm256_permute2x128_si256(high, highCos, 0x31));
  }

 private:
  static constexpr long long kExponentBits = 0x7FF0000000000000;
  static constexpr long long kTwiceBias = 0x7FE0000000000000;
};

}  // namespace

}  // namespace exact::fpu::internal
