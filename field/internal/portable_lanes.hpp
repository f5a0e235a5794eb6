#pragma once

// Internal to field/: the vector type of the portable kernels, kWidth doubles
// with GCC vector extensions, for kernel_body.hpp and sine_cosine.hpp. One
// source for every width: kernel_portable.cpp takes two lanes (SSE2 on x86-64,
// also under MinGW, whose 16-byte stack alignment suffices; scalar code or
// SIMD128 under emscripten), kernel_portable_avx2.cpp four. The anonymous
// namespace gives each kernel source a type of its own, so that code compiled
// with -mavx2 is never merged with, and run by, the base kernel.
//
//   PortableLanes<2>::load(p)  -> {p[0], p[1]}
//   PortableLanes<2>::trunc({-2.5, 0x1p60}) -> {-2, 0x1p60}

#include <cstddef>
#include <cstdint>

#include "field/internal/sine_cosine.hpp"

namespace field::internal {

namespace {

// The vector types by width: GCC takes no vector size that depends on a
// template's parameter.
template <std::size_t kLaneCount>
struct VectorsOf;
template <>
struct VectorsOf<2> {
  typedef double V __attribute__((vector_size(16)));
  typedef std::uint64_t VI __attribute__((vector_size(16)));
};
template <>
struct VectorsOf<4> {
  typedef double V __attribute__((vector_size(32)));
  typedef std::uint64_t VI __attribute__((vector_size(32)));
};

template <std::size_t kLaneCount>
struct PortableLanes {
  using V = typename VectorsOf<kLaneCount>::V;
  using VI = typename VectorsOf<kLaneCount>::VI;
  static constexpr std::size_t kWidth = kLaneCount;

  static V load(const double* p) {
    V v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
  }
  static void store(double* p, V v) { __builtin_memcpy(p, &v, sizeof v); }
  static V broadcast(double v) { return V{} + v; }
  // Lane by lane; the sources are compiled without errno for the square root,
  // so the compiler forms the vector instruction (the square root of a sum of
  // squares is never negative in any case).
  static V sqrt(V v) {
    V r;
    for (std::size_t i = 0; i < kWidth; ++i) r[i] = __builtin_sqrt(v[i]);
    return r;
  }
  // SSE2 has no rounding instruction: 2^52 added and taken away again rounds
  // a magnitude below 2^52 to the nearest whole number, exactly; one less where
  // that rounded up. From 2^52 on (and for NaN) every double is its own trunc.
  static V trunc(V v) {
    const VI sign = __builtin_bit_cast(VI, v) & sine_cosine::kSignBit;
    const V magnitude = __builtin_bit_cast(V, __builtin_bit_cast(VI, v) & ~sine_cosine::kSignBit);
    const V nearest = (magnitude + 0x1p52) - 0x1p52;
    const V whole = nearest - __builtin_bit_cast(V, __builtin_bit_cast(VI, nearest > magnitude) & __builtin_bit_cast(VI, V{} + 1.0));
    const VI small = __builtin_bit_cast(VI, magnitude < 0x1p52);
    return __builtin_bit_cast(V, ((__builtin_bit_cast(VI, whole) | sign) & small) | (__builtin_bit_cast(VI, v) & ~small));
  }
  static void sincos(V v, V& sine, V& cosine) { sineCosine<PortableLanes>(v, sine, cosine); }
};

}  // namespace

}  // namespace field::internal
