#pragma once

// Internal to field/: the portable kernels' entry points over the lanes of
// one width, for kernel_portable.cpp and kernel_portable_avx2.cpp.

#include "field/internal/kernel_body.hpp"
#include "field/internal/portable_lanes.hpp"

namespace field::internal {

namespace {

// sineCosine over count doubles; the last lanes of a partial vector repeat
// the last argument.
template <class L>
void sineCosineOver(const double* x, double* sine, double* cosine, std::size_t count) {
  for (std::size_t p = 0; p < count; p += L::kWidth) {
    typename L::V v = L::broadcast(x[count - 1]);
    for (std::size_t i = 0; i < L::kWidth && p + i < count; ++i) v[i] = x[p + i];
    typename L::V s;
    typename L::V c;
    sineCosine<L>(v, s, c);
    for (std::size_t i = 0; i < L::kWidth && p + i < count; ++i) {
      sine[p + i] = s[i];
      cosine[p + i] = c[i];
    }
  }
}

}  // namespace

}  // namespace field::internal
