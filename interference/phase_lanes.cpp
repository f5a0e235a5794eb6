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

// The lanes for the whole vectors of the block, and for the last few through
// one more, padded with the first of them, when they fill three quarters of it;
// fewer cost less in the x87 code (a vector of sixteen lanes costs about as
// much as eleven phases there), and are left open for it.
std::uint64_t runLanes(const Lanes& lanes, double X, double Z, double lambda, const double* Q, Extended* argument,
                       std::size_t count) {
  double high[kPhaseLanesMost];
  double low[kPhaseLanesMost];
  const std::size_t whole = count / lanes.width * lanes.width;
  std::uint64_t open = 0;
  if (whole > 0) open = lanes.kernel({X, Z, lambda, Q, high, low, whole});
  const std::size_t rest = count - whole;
  if (4 * rest >= 3 * lanes.width) {
    double padded[kPhaseLanesMost];
    std::fill(padded, padded + lanes.width, Q[0]);
    std::copy(Q + whole, Q + count, padded);
    open |= lanes.kernel({X, Z, lambda, padded, high + whole, low + whole, lanes.width}) << whole;
  } else if (rest > 0) {
    open |= ((std::uint64_t{1} << rest) - 1) << whole;
  }
  if (count < 64) open &= (std::uint64_t{1} << count) - 1;
  // Both parts together have at most 64 bits, so their extended sum is exact.
  for (std::size_t c = 0; c < count; ++c) {
    if (((open >> c) & 1) == 0) argument[c] = Extended{high[c]} + low[c];
  }
  return open;
}

}  // namespace

std::size_t phaseArgumentsWith(InstructionSet set, double X, double Z, double lambda, const double* Q,
                               Extended* argument, std::size_t count) {
  Lanes lanes = lanesFor(set);
  if (count < lanes.width * 3 / 4) lanes.kernel = nullptr;
  std::uint64_t open = count < 64 ? (std::uint64_t{1} << count) - 1 : ~std::uint64_t{0};
  if (lanes.kernel != nullptr && inRange(X) && inRange(Z) && lambda != 0 && inRange(lambda)) {
    open = runLanes(lanes, X, Z, lambda, Q, argument, count);
  }
  const auto fallbacks = static_cast<std::size_t>(__builtin_popcountll(open));
  for (; open != 0; open &= open - 1) {
    const auto c = static_cast<std::size_t>(__builtin_ctzll(open));
    argument[c] = argumentOf(phaseDegrees(X, Q[c], Z, lambda));
  }
  return fallbacks;
}

std::size_t phaseArguments(double X, double Z, double lambda, const double* Q, Extended* argument,
                           std::size_t count) {
  return phaseArgumentsWith(chosenSet().load(std::memory_order_relaxed), X, Z, lambda, Q, argument, count);
}

void useInstructionSet(InstructionSet set) {
  chosenSet().store(set, std::memory_order_relaxed);
  fpu::detail::useInstructionSet(set);
}

}  // namespace interference::detail
