// The phases with AVX2 and FMA. Compiled with -mavx2 -mfma; called only where
// the processor has both.
//
// One source's phase is a long chain of dependent operations (nine roundings,
// a square root and three divisions, each waiting on the one before), so one
// vector of four sources at a time would leave the units idle while it waits.
// The lanes therefore run four vectors side by side: each operation of the
// body is applied to all four, whose chains are independent.

#include <immintrin.h>

#include "exact/internal/sine_cosine_avx2_vector.hpp"
#include "interference/internal/phase_lanes_body.hpp"

namespace interference::detail::lanes {

namespace {

constexpr int kVectors = 4;

// kVectors vectors of four doubles, operated on together.
struct Wide {
  __m256d part[kVectors];
};

template <class F>
inline Wide each(F f) {
  Wide result;
  for (int j = 0; j < kVectors; ++j) result.part[j] = f(j);
  return result;
}

inline Wide operator+(Wide a, Wide b) {
  return each([&](int j) { return _mm256_add_pd(a.part[j], b.part[j]); });
}
inline Wide operator-(Wide a, Wide b) {
  return each([&](int j) { return _mm256_sub_pd(a.part[j], b.part[j]); });
}
inline Wide operator*(Wide a, Wide b) {
  return each([&](int j) { return _mm256_mul_pd(a.part[j], b.part[j]); });
}
inline Wide operator/(Wide a, Wide b) {
  return each([&](int j) { return _mm256_div_pd(a.part[j], b.part[j]); });
}

struct Avx2 {
  using V = Wide;
  using Mask = Wide;  // all bits set in a chosen lane
  static constexpr std::size_t kWidth = 4 * kVectors;
  static_assert(kWidth == kAvx2Width);
  static V broadcast(double v) {
    return each([&](int) { return _mm256_set1_pd(v); });
  }
  static V load(const double* p) {
    return each([&](int j) { return _mm256_loadu_pd(p + 4 * j); });
  }
  static void store(double* p, V v) {
    for (int j = 0; j < kVectors; ++j) _mm256_storeu_pd(p + 4 * j, v.part[j]);
  }
  static V fma(V a, V b, V c) {
    return each([&](int j) { return _mm256_fmadd_pd(a.part[j], b.part[j], c.part[j]); });
  }
  static V sqrt(V v) {
    return each([&](int j) { return _mm256_sqrt_pd(v.part[j]); });
  }
  static V abs(V v) {
    return each([&](int j) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), v.part[j]); });
  }
  static V negate(V v) {
    return each([&](int j) { return _mm256_xor_pd(v.part[j], _mm256_set1_pd(-0.0)); });
  }
  static V floor(V v) {
    return each([&](int j) { return _mm256_round_pd(v.part[j], _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC); });
  }
  static V truncate(V v) {
    return each([&](int j) { return _mm256_round_pd(v.part[j], _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC); });
  }
  static V nearest(V v) {
    return each([&](int j) { return _mm256_round_pd(v.part[j], _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC); });
  }
  static Mask less(V a, V b) {
    return each([&](int j) { return _mm256_cmp_pd(a.part[j], b.part[j], _CMP_LT_OQ); });
  }
  static Mask lessEqual(V a, V b) {
    return each([&](int j) { return _mm256_cmp_pd(a.part[j], b.part[j], _CMP_LE_OQ); });
  }
  static Mask equal(V a, V b) {
    return each([&](int j) { return _mm256_cmp_pd(a.part[j], b.part[j], _CMP_EQ_OQ); });
  }
  static Mask both(Mask a, Mask b) {
    return each([&](int j) { return _mm256_and_pd(a.part[j], b.part[j]); });
  }
  static Mask either(Mask a, Mask b) {
    return each([&](int j) { return _mm256_or_pd(a.part[j], b.part[j]); });
  }
  static unsigned bits(Mask m) {
    unsigned result = 0;
    for (int j = 0; j < kVectors; ++j) result |= static_cast<unsigned>(_mm256_movemask_pd(m.part[j])) << (4 * j);
    return result;
  }
  static V select(Mask m, V ifSet, V otherwise) {
    return each([&](int j) { return _mm256_blendv_pd(otherwise.part[j], ifSet.part[j], m.part[j]); });
  }
  // The spacing of the extended numbers at h + l (for |l| at most half the
  // double spacing of h) and its inverse: 2^(e - 63) and 2^(63 - e) for
  // 2^e <= |h| < 2^(e+1), with e one less where h is a power of two and l
  // points towards zero (its sign differs; the value lies in the binade
  // below). Formed on the exponent field; h = 0 gives finite values.
  static Spacing<Avx2> spacingAt(V h, V l) {
    Spacing<Avx2> result;
    for (int j = 0; j < kVectors; ++j) {
      const __m256i bits = _mm256_castpd_si256(h.part[j]);
      const __m256i powerOfTwo =
          _mm256_cmpeq_epi64(_mm256_and_si256(bits, _mm256_set1_epi64x(kSignificandBits)), _mm256_setzero_si256());
      const __m256i towardsZero =
          _mm256_cmpgt_epi64(_mm256_setzero_si256(), _mm256_xor_si256(bits, _mm256_castpd_si256(l.part[j])));
      const __m256i lower = _mm256_and_si256(_mm256_and_si256(powerOfTwo, towardsZero), _mm256_set1_epi64x(kOneExponent));
      const __m256i exponent = _mm256_sub_epi64(_mm256_and_si256(bits, _mm256_set1_epi64x(kExponentBits)), lower);
      result.unit.part[j] = _mm256_castsi256_pd(_mm256_sub_epi64(exponent, _mm256_set1_epi64x(63 * kOneExponent)));
      result.perUnit.part[j] =
          _mm256_castsi256_pd(_mm256_sub_epi64(_mm256_set1_epi64x(kInverseBias), exponent));
    }
    return result;
  }

 private:
  static constexpr long long kExponentBits = 0x7FF0000000000000;
  static constexpr long long kSignificandBits = 0x000FFFFFFFFFFFFF;
  static constexpr long long kOneExponent = 0x0010000000000000;
  // (2 * 1023 + 63) << 52, wrapped to 64 bits: minus the biased exponent of 2^e
  // it leaves that of 2^(63 - e).
  static constexpr long long kInverseBias = static_cast<long long>(0x83D0000000000000u);
};

// The sine and cosine lanes' own vector of four.
using Quad = exact::fpu::internal::Avx2;

// The phasors of one source at the sixteen points as exact pairs, and the
// lanes that decided them.
struct Phasors {
  Wide decided;
  Wide cosineHigh;
  Wide cosineLow;
  Wide sineHigh;
  Wide sineLow;
};

[[gnu::always_inline]] inline Phasors phasorsOf(const Wide& X, double Q, const PhaseConstants<Avx2>& constants) {
  const LanePhase<Avx2> lane = phaseOf<Avx2>(X, Avx2::broadcast(Q), constants);
  Phasors result;
  for (int j = 0; j < kVectors; ++j) {
    using exact::fpu::internal::roundedPair;
    using exact::fpu::internal::sineCosineOfPair;
    const auto both = sineCosineOfPair<Quad>(lane.argument.high.part[j], lane.argument.low.part[j]);
    const Pair<Quad> cosine = roundedPair<Quad>(both.cosineHigh, both.cosine, both.cosineNegative);
    const Pair<Quad> sine = roundedPair<Quad>(both.sineHigh, both.sine, both.sineNegative);
    result.decided.part[j] = _mm256_and_pd(lane.argument.decided.part[j], both.decided);
    result.cosineHigh.part[j] = cosine.high;
    result.cosineLow.part[j] = cosine.low;
    result.sineHigh.part[j] = sine.high;
    result.sineLow.part[j] = sine.low;
  }
  return result;
}

constexpr unsigned kAllLanes = (1u << kRowWidth) - 1;

// The lanes of a sum left open, by the x87 code; rare, so kept out of the loop.
[[gnu::noinline]] Wide reAdded(const RowBlock& block, unsigned open, const Wide& S, const Wide& high, const Wide& low,
                               const RoundedSum<Avx2>& sum) {
  double before[kRowWidth];
  double highs[kRowWidth];
  double lows[kRowWidth];
  double after[kRowWidth];
  Avx2::store(before, S);
  Avx2::store(highs, high);
  Avx2::store(lows, low);
  Avx2::store(after, sum.value);
  block.sums(open, before, highs, lows, after);
  block.left->sums += static_cast<std::size_t>(__builtin_popcount(open));
  return Avx2::load(after);
}

// S + the phasor part high + low in every lane.
[[gnu::always_inline]] inline Wide added(const RowBlock& block, const Wide& S, const Wide& high, const Wide& low) {
  const RoundedSum<Avx2> sum = addRounded<Avx2>(S, high, low);
  const unsigned open = Avx2::bits(sum.decided) ^ kAllLanes;
  if (open == 0) return sum.value;
  return reAdded(block, open, S, high, low, sum);
}

}  // namespace

// Source after source, the sixteen points side by side: the phasors formed in
// registers from the phase to the pairs of the sine and cosine, and added to
// the sums there; only the lanes left open leave the registers.
void rowLanesAvx2(const RowBlock& block) {
  static_assert(Avx2::kWidth == kRowWidth);
  const PhaseConstants<Avx2> constants = phaseConstants<Avx2>(block.Z, block.lambda);
  const Wide X = Avx2::load(block.X);
  Wide Sx = Avx2::load(block.Sx);
  Wide Sy = Avx2::load(block.Sy);
  for (std::size_t b = 0; b < block.count; ++b) {
    Phasors phasors = phasorsOf(X, block.Q[b], constants);
    const unsigned open = Avx2::bits(phasors.decided) ^ kAllLanes;
    if (open != 0) {
      double spill[4 * kRowWidth];
      Avx2::store(spill, phasors.cosineHigh);
      Avx2::store(spill + kRowWidth, phasors.cosineLow);
      Avx2::store(spill + 2 * kRowWidth, phasors.sineHigh);
      Avx2::store(spill + 3 * kRowWidth, phasors.sineLow);
      block.phasors(block, b, open, spill);
      block.left->phasors += static_cast<std::size_t>(__builtin_popcount(open));
      phasors.cosineHigh = Avx2::load(spill);
      phasors.cosineLow = Avx2::load(spill + kRowWidth);
      phasors.sineHigh = Avx2::load(spill + 2 * kRowWidth);
      phasors.sineLow = Avx2::load(spill + 3 * kRowWidth);
    }
    Sx = added(block, Sx, phasors.cosineHigh, phasors.cosineLow);
    Sy = added(block, Sy, phasors.sineHigh, phasors.sineLow);
  }
  Avx2::store(block.Sx, Sx);
  Avx2::store(block.Sy, Sy);
}

std::uint64_t phaseLanesAvx2(const PhaseBlock& block) { return phaseLanes<Avx2>(block); }

}  // namespace interference::detail::lanes
