#pragma once

// Internal to the numeric modules: the per-source step of the curve for a point
// at distance Z from the row of sources and position X along it. The curve uses
// it with Z = D for its screen points; the wave field uses it for any point of
// the plane, so both sum the same sources in the same order with the same
// roundings, and the field's row at Z = D is the curve bit for bit.

#include <array>
#include <cstddef>
#include <cstdint>

#include "exact/fpu.hpp"
#include "interference/interference.hpp"

namespace interference::detail {

// The decimal 3.1415927 in extended precision, not the true pi: the curve is
// defined with it. Since it is not pi, phasors half a turn apart do not cancel:
// a residue of about 4.6e-8 remains, which the plot stretches to full height
// when nothing else is left, so tests pin it.
inline constexpr exact::fpu::Extended kPi = 3.1415927L;

// Sources whose phases are formed before their phasors are added: enough to
// fill eight vector lanes many times over and to spread the cost of one batch
// call, few enough to stay in the nearest cache.
inline constexpr int kSourceBlock = 64;

// Adds the unit phasors of all sources at (X, Z) to Sx and Sy: the upper half of
// the row outwards from the axis, then the lower half outwards. After each
// phasor, afterPhasor(Sx, Sy) sees the partial sums; after each block of
// sources, afterBlock(count) learns how many were added. Either may throw to stop.
//
// Each half is worked through in blocks of sources: first the phase of every
// source of the block and its argument 3.1415927 * phi / 180, then the sines
// and cosines of the whole block in one call (several in each vector
// instruction where the processor allows), then their phasors, added in the
// same order. Every working value is a double, so every assignment rounds the
// extended expression once, exactly where the source-by-source loop rounds it,
// and the batch gives every sine and cosine bit for bit as the call for one
// argument does. Only the phase and the source position can fail, and the
// first pass meets them in that loop's order; the sums of at most 2^31 unit
// phasors cannot. So results and errors are those of the source-by-source
// loop. The caller holds a exact::fpu::ScopedEnvironment; the failures are
// those of ComputeCurve.
template <class AfterPhasor, class AfterBlock>
void AddElementaryWaves(const TWaveInput& input, double X, double Z, double& Sx, double& Sy,
                        AfterPhasor&& afterPhasor, AfterBlock&& afterBlock) {
  namespace fpu = exact::fpu;
  using fpu::Extended;
  const std::int64_t perHalf = sourcesPerHalf(input.SourceCount);
  const double lambda = input.WaveLength;
  double Q = 0;
  std::array<Extended, kSourceBlock> argument;
  std::array<fpu::SineCosine, kSourceBlock> phasor;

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
        const double phi = Phase();
        argument[count++] = kPi * phi / 180;
        ++j;
        Q = fpu::store(Extended{Q} + step);
      } while (j < perHalf && count < kSourceBlock);
      fpu::sineCosineBatch(argument.data(), phasor.data(), static_cast<std::size_t>(count));
      // Rounded to double as every stored working value; a sum of at most 2^31
      // unit phasors cannot leave the double range, so no check is needed.
      for (int b = 0; b < count; ++b) {
        Sx = static_cast<double>(Sx + phasor[b].cosine);
        Sy = static_cast<double>(Sy + phasor[b].sine);
        afterPhasor(Sx, Sy);
      }
      afterBlock(count);
    } while (j < perHalf);
  };

  AddHalfRow(input.SourceSpacing);
  AddHalfRow(-input.SourceSpacing);
}

}  // namespace interference::detail
