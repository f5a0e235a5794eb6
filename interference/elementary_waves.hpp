#pragma once

// Internal to the numeric modules: the per-source step of the curve for a point
// at distance Z from the row of sources and position X along it. The curve uses
// it with Z = D for its screen points; the wave field uses it for any point of
// the plane, so both sum the same sources in the same order with the same
// roundings, and the field's row at Z = D is the curve bit for bit.

#include <array>
#include <cstdint>

#include "interference/interference.hpp"
#include "platform/fpu.hpp"

namespace interference::detail {

// The decimal 3.1415927 in extended precision, not the true pi: the curve is
// defined with it. Since it is not pi, phasors half a turn apart do not cancel:
// a residue of about 4.6e-8 remains, which the plot stretches to full height
// when nothing else is left, so tests pin it.
inline constexpr platform::fpu::Extended kPi = 3.1415927L;

// Sources whose phases are formed before their phasors are added: enough for
// the processor to overlap several sines and cosines, few enough to stay in
// the nearest cache.
inline constexpr int kSourceBlock = 64;

// Adds the unit phasors of all sources at (X, Z) to Sx and Sy: the upper half of
// the row outwards from the axis, then the lower half outwards. After each
// phasor, afterPhasor(Sx, Sy) sees the partial sums; after each block of
// sources, afterBlock(count) learns how many were added. Either may throw to stop.
//
// Each half is worked through in blocks of sources: first the phase of every
// source of the block, then their phasors, added in the same order. Every
// working value is a double, so every assignment rounds the extended expression
// once, exactly where the source-by-source loop rounds it. Only the phase and
// the source position can fail, and the first pass meets them in that loop's
// order; the sums of at most 2^31 unit phasors cannot. So results and errors are
// those of the source-by-source loop, while the processor can overlap the
// independent sines and cosines of a block instead of waiting for each source's
// long chain in turn. The caller holds a platform::fpu::ScopedEnvironment; the
// failures are those of ComputeCurve.
template <class AfterPhasor, class AfterBlock>
void AddElementaryWaves(const TWaveInput& input, double X, double Z, double& Sx, double& Sy,
                        AfterPhasor&& afterPhasor, AfterBlock&& afterBlock) {
  namespace fpu = platform::fpu;
  using fpu::Extended;
  const std::int64_t perHalf = sourcesPerHalf(input.SourceCount);
  const double lambda = input.WaveLength;
  double Q = 0;
  std::array<double, kSourceBlock> phi;

  const auto Phase = [&] {
    const Extended offset = Extended{X} - Q;
    const double r = fpu::store(fpu::squareRoot(offset * offset + Extended{Z} * Z));
    const double g = fpu::store(r - fpu::truncate(fpu::divide(r, lambda)) * lambda);
    return fpu::store(fpu::divide(Extended{g} * 360, lambda));
  };

  // Each half holds sourcesPerHalf sources, tested after each one, so at least
  // one; Q moves on before the test, and that store can overflow too.
  const auto AddHalfRow = [&](double step) {
    std::int32_t j = 0;
    Q = fpu::store(Extended{step} / 2);
    do {
      int count = 0;
      do {
        phi[count++] = Phase();
        ++j;
        Q = fpu::store(Extended{Q} + step);
      } while (j < perHalf && count < kSourceBlock);
      for (int b = 0; b < count; ++b) {
        const fpu::SineCosine phasor = fpu::sineCosine(kPi * phi[b] / 180);
        Sx = fpu::store(Sx + phasor.cosine);
        Sy = fpu::store(Sy + phasor.sine);
        afterPhasor(Sx, Sy);
      }
      afterBlock(count);
    } while (j < perHalf);
  };

  AddHalfRow(input.SourceSpacing);
  AddHalfRow(-input.SourceSpacing);
}

}  // namespace interference::detail
