// The phases of a block of sources: the vector lanes of the chosen instruction
// set, and the x87 code for every lane they leave open.

#include <algorithm>
#include <atomic>
#include <cmath>

#include "exact/internal/sine_cosine_batch.hpp"
#include "interference/internal/phase.hpp"
#include "interference/internal/phase_lanes.hpp"

namespace interference::detail {

namespace {

namespace fpu = exact::fpu;
using fpu::Extended;
using exact::InstructionSet;

struct Lanes {
  std::uint64_t (*kernel)(const lanes::PhaseBlock&);
  std::size_t width;
};

// AVX-512 has no phase kernel of its own yet: its processors run the AVX2 one.
Lanes lanesFor(InstructionSet set) {
  if (set != InstructionSet::Plain && exact::supports(InstructionSet::Avx2)) return {lanes::phaseLanesAvx2, lanes::kAvx2Width};
  return {nullptr, 1};
}

std::atomic<InstructionSet>& chosenSet() {
  static std::atomic<InstructionSet> chosen{exact::bestInstructionSet()};
  return chosen;
}

bool inRange(double v) {
  const double magnitude = std::fabs(v);
  return magnitude <= lanes::kLanesLargest && (magnitude == 0 || magnitude >= lanes::kLanesSmallest);
}

// What one run of the lanes over a block gives: the arguments as pairs, the
// phases, and the lanes left open for each.
struct Run {
  double high[kPhaseLanesMost];
  double low[kPhaseLanesMost];
  double phi[kPhaseLanesMost];
  std::uint64_t open;
  std::uint64_t phiOpen;
};

std::uint64_t allOf(std::size_t count) { return count < 64 ? (std::uint64_t{1} << count) - 1 : ~std::uint64_t{0}; }

// The lanes for the whole vectors of the block, and for the last few through
// one more, padded with the first of them, when they fill three quarters of it;
// fewer cost less in the x87 code (a vector of sixteen lanes costs about as
// much as eleven phases there), and are left open for it, as is every source
// when the lanes are not at hand or an input lies outside their range.
void runLanes(InstructionSet set, double X, double Z, double lambda, const double* Q, std::size_t count, Run& run) {
  const Lanes lanes = lanesFor(set);
  run.open = allOf(count);
  run.phiOpen = run.open;
  if (lanes.kernel == nullptr || 4 * count < 3 * lanes.width || !inRange(X) || !inRange(Z) || lambda == 0 ||
      !inRange(lambda)) {
    return;
  }
  const std::size_t whole = count / lanes.width * lanes.width;
  std::uint64_t open = 0;
  std::uint64_t phiOpen = 0;
  if (whole > 0) open = lanes.kernel({X, Z, lambda, Q, run.high, run.low, run.phi, &phiOpen, whole});
  const std::size_t rest = count - whole;
  if (4 * rest >= 3 * lanes.width) {
    double padded[kPhaseLanesMost];
    std::fill(padded, padded + lanes.width, Q[0]);
    std::copy(Q + whole, Q + count, padded);
    std::uint64_t restPhiOpen = 0;
    open |= lanes.kernel({X, Z, lambda, padded, run.high + whole, run.low + whole, run.phi + whole, &restPhiOpen,
                          lanes.width})
            << whole;
    phiOpen |= restPhiOpen << whole;
  } else if (rest > 0) {
    open |= ((std::uint64_t{1} << rest) - 1) << whole;
    phiOpen |= ((std::uint64_t{1} << rest) - 1) << whole;
  }
  run.open = open & allOf(count);
  run.phiOpen = phiOpen & allOf(count);
}

// An extended number as its exact pair: the double nearest it and the rest
// (at most 11 bits, so exact too).
void split(Extended v, double& high, double& low) {
  high = static_cast<double>(v);
  low = static_cast<double>(v - high);
}

// The x87 code for the phasors the row lanes leave open.
void rowPhasors(const lanes::RowBlock& block, std::size_t source, unsigned open, double* spill) {
  for (; open != 0; open &= open - 1) {
    const auto p = static_cast<std::size_t>(__builtin_ctz(open));
    const fpu::SineCosine phasor =
        fpu::sineCosine(argumentOf(phaseDegrees(block.X[p], block.Q[source], block.Z, block.lambda)));
    split(phasor.cosine, spill[p], spill[kRowWidth + p]);
    split(phasor.sine, spill[2 * kRowWidth + p], spill[3 * kRowWidth + p]);
  }
}

// The x87 code for the additions the row lanes leave open: the sum of the
// loop, rounded to 64 bits and stored to double.
void rowSums(unsigned open, const double* before, const double* high, const double* low, double* after) {
  for (; open != 0; open &= open - 1) {
    const auto p = static_cast<std::size_t>(__builtin_ctz(open));
    after[p] = static_cast<double>(before[p] + (Extended{high[p]} + low[p]));
  }
}

}  // namespace

bool rowLanesTake(InstructionSet set, const double* X, double Z, double lambda) {
  if (lanesFor(set).kernel == nullptr || !inRange(Z) || lambda == 0 || !inRange(lambda)) return false;
  return std::all_of(X, X + kRowWidth, inRange);
}

bool rowLanesTake(const double* X, double Z, double lambda) {
  return rowLanesTake(chosenSet().load(std::memory_order_relaxed), X, Z, lambda);
}

RowOpen addRowPhasors(const double* X, double Z, double lambda, const double* Q, std::size_t count, double* Sx,
                      double* Sy) {
  RowOpen left;
  lanes::rowLanesAvx2({X, Z, lambda, Q, count, Sx, Sy, rowPhasors, rowSums, &left});
  return left;
}

std::size_t phaseArgumentsWith(InstructionSet set, double X, double Z, double lambda, const double* Q,
                               Extended* argument, std::size_t count) {
  Run run;
  runLanes(set, X, Z, lambda, Q, count, run);
  // Both parts together have at most 64 bits, so their extended sum is exact.
  for (std::size_t c = 0; c < count; ++c) {
    if (((run.open >> c) & 1) == 0) argument[c] = Extended{run.high[c]} + run.low[c];
  }
  const auto fallbacks = static_cast<std::size_t>(__builtin_popcountll(run.open));
  for (std::uint64_t open = run.open; open != 0; open &= open - 1) {
    const auto c = static_cast<std::size_t>(__builtin_ctzll(open));
    argument[c] = argumentOf(phaseDegrees(X, Q[c], Z, lambda));
  }
  return fallbacks;
}

std::size_t phaseArguments(double X, double Z, double lambda, const double* Q, Extended* argument,
                           std::size_t count) {
  return phaseArgumentsWith(chosenSet().load(std::memory_order_relaxed), X, Z, lambda, Q, argument, count);
}

std::uint64_t phaseDegreesLanes(double X, double Z, double lambda, const double* Q, double* phi, std::size_t count) {
  Run run;
  runLanes(chosenSet().load(std::memory_order_relaxed), X, Z, lambda, Q, count, run);
  std::copy(run.phi, run.phi + count, phi);
  return run.phiOpen;
}

void useInstructionSet(InstructionSet set) {
  chosenSet().store(set, std::memory_order_relaxed);
  fpu::detail::useInstructionSet(set);
}

}  // namespace interference::detail
