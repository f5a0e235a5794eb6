#pragma once

// Internal to the numeric modules: the per-source step of the curve for a point
// at distance Z from the row of sources and position X along it. The curve uses
// it with Z = D for its screen points; the wave field uses it for any point of
// the plane, so both sum the same sources in the same order with the same
// roundings, and the field's row at Z = D is the curve bit for bit.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "exact/fpu.hpp"
#include "interference/interference.hpp"
#include "interference/internal/phase.hpp"
#include "interference/internal/phase_lanes.hpp"

namespace interference::detail {

// Sources whose phases are formed before their phasors are added: enough to
// fill eight vector lanes many times over and to spread the cost of one batch
// call, few enough to stay in the nearest cache.
inline constexpr int kSourceBlock = 64;

// Adds the unit phasors of all sources at (X, Z) to Sx and Sy: the upper half of
// the row outwards from the axis, then the lower half outwards. After each
// phasor, afterPhasor(Sx, Sy) sees the partial sums; after each block of
// sources, afterBlock(count) learns how many were added. Either may throw to stop.
//
// Each half is worked through in blocks of sources: first the position of every
// source of the block, then their phases and arguments 3.1415927 * phi / 180
// (phaseArguments: in vector lanes where the processor allows, bit for bit as
// phaseDegrees and argumentOf give them, with their errors), then the sines
// and cosines of the whole block in one call (several in each vector
// instruction where the processor allows), then their phasors, added in the
// same order. Every working value is a double, so every assignment rounds the
// extended expression once, exactly where the source-by-source loop rounds it,
// and the batch gives every sine and cosine bit for bit as the call for one
// argument does. Only the phase and the source position can fail: where a
// position of the block leaves the double range, the block is phased source by
// source as that loop does, so the phases before it fail first; otherwise the
// positions cannot fail and phaseArguments meets the phases' errors in the
// loop's order. The sums of at most 2^31 unit phasors cannot fail. So results
// and errors are those of the source-by-source loop. The caller holds a
// exact::fpu::ScopedEnvironment; the failures are those of ComputeCurve.
template <class AfterPhasor, class AfterBlock>
void AddElementaryWaves(const TWaveInput& input, double X, double Z, double& Sx, double& Sy,
                        AfterPhasor&& afterPhasor, AfterBlock&& afterBlock) {
  namespace fpu = exact::fpu;
  using fpu::Extended;
  const std::int64_t perHalf = sourcesPerHalf(input.SourceCount);
  const double lambda = input.WaveLength;
  double Q = 0;
  std::array<double, kSourceBlock> position;
  std::array<Extended, kSourceBlock> argument;
  std::array<fpu::SineCosine, kSourceBlock> phasor;

  // Each half holds sourcesPerHalf sources, tested after each one, so at least
  // one; Q moves on before the test, and that store can overflow too.
  const auto AddHalfRow = [&](double step) {
    std::int32_t j = 0;
    Q = fpu::store(Extended{step} / 2);
    do {
      const double blockQ = Q;
      const std::int32_t blockJ = j;
      int count = 0;
      bool stored = true;
      do {
        position[count++] = Q;
        ++j;
        const Extended next = Extended{Q} + step;
        Q = static_cast<double>(next);
        stored = !std::isinf(Q) || fpu::isInf(next);
      } while (stored && j < perHalf && count < kSourceBlock);
      if (stored) {
        phaseArguments(X, Z, lambda, position.data(), argument.data(), static_cast<std::size_t>(count));
      } else {
        Q = blockQ;
        j = blockJ;
        count = 0;
        do {
          argument[count++] = argumentOf(phaseDegrees(X, Q, Z, lambda));
          ++j;
          Q = fpu::store(Extended{Q} + step);
        } while (j < perHalf && count < kSourceBlock);
      }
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

// AddElementaryWaves for kRowWidth points at (X[p], Z) at once, one point to
// a vector lane (addRowPhasors), with the same sums bit for bit: each half's
// positions formed once for all points, block by block, and afterBlock(steps)
// told the source steps of each block. Returns false, touching nothing, where
// the lanes do not take the points (rowLanesTake) or a position might leave
// their range; the caller then goes point by point. Where it returns true
// nothing has failed: the positions are bounded, since |Q| grows by at most d
// and a rounding of 2^-53 per source, so stays below (perHalf + 1) d.
template <class AfterBlock>
bool AddElementaryWavesRow(const TWaveInput& input, const double* X, double Z, double* Sx, double* Sy,
                           AfterBlock&& afterBlock) {
  namespace fpu = exact::fpu;
  using fpu::Extended;
  const std::int64_t perHalf = sourcesPerHalf(input.SourceCount);
  const double d = std::fabs(input.SourceSpacing);
  const bool positionsInRange =
      d == 0 || (d >= 2 * lanes::kLanesSmallest && static_cast<double>(perHalf + 1) * d <= lanes::kLanesLargest / 2);
  if (!positionsInRange || !rowLanesTake(X, Z, input.WaveLength)) return false;
  std::array<double, kSourceBlock> position;
  const auto AddHalfRow = [&](double step) {
    std::int64_t j = 0;
    double Q = fpu::store(Extended{step} / 2);
    do {
      std::size_t count = 0;
      do {
        position[count++] = Q;
        ++j;
        Q = fpu::store(Extended{Q} + step);
      } while (j < perHalf && count < kSourceBlock);
      addRowPhasors(X, Z, input.WaveLength, position.data(), count, Sx, Sy);
      afterBlock(static_cast<int>(count * kRowWidth));
    } while (j < perHalf);
  };
  AddHalfRow(input.SourceSpacing);
  AddHalfRow(-input.SourceSpacing);
  return true;
}

}  // namespace interference::detail
