#pragma once

// Internal to field/: the loop of the raster kernels, written once over a type
// L that gives the vector of one instruction set (width, load, store,
// broadcast, sqrt, trunc, sincos) and its arithmetic operators. Included only
// by the kernel sources; each instantiates it with a type of its own file, so
// no code compiled for a wide set can be shared with, and run by, another.
// Nothing from the standard library is used here for the same reason.

#include "field/internal/kernel.hpp"

namespace field::internal {

// The curve's 3.1415927, not the true pi, so the field's phases are the curve's.
inline constexpr double kTwoPi = 2 * 3.1415927;

template <class L, bool kTurned>
inline void accumulateLoop(const KernelArgs& args) {
  using V = typename L::V;
  const V lambda = L::broadcast(args.lambda);
  const V zSquared = L::broadcast(args.zSquared);
  // One division per pair, for the whole wavelengths; the phase multiplies by
  // 2 * 3.1415927 / lambda, which differs from dividing by a rounding or two.
  const V radiansPerLength = L::broadcast(kTwoPi / args.lambda);
  for (std::size_t p = 0; p < args.count; p += L::kWidth) {
    const V x = L::load(args.x + p);
    V sx = L::load(args.re + p);
    V sy = L::load(args.im + p);
    for (std::size_t s = 0; s < args.sourceCount; ++s) {
      const V offset = x - L::broadcast(args.sources[s]);
      const V r = L::sqrt(offset * offset + zSquared);
      const V g = r - L::trunc(r / lambda) * lambda;
      V sine;
      V cosine;
      if constexpr (kTurned) {
        L::sincos(g * radiansPerLength + L::broadcast(args.turns[s]), sine, cosine);
      } else {
        L::sincos(g * radiansPerLength, sine, cosine);
      }
      sx = sx + cosine;
      sy = sy + sine;
    }
    L::store(args.re + p, sx);
    L::store(args.im + p, sy);
  }
}

template <class L>
inline void accumulateWith(const KernelArgs& args) {
  if (args.turns != nullptr) {
    accumulateLoop<L, true>(args);
  } else {
    accumulateLoop<L, false>(args);
  }
}

}  // namespace field::internal
