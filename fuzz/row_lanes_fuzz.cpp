// Drives the row lanes with arbitrary points, distance, wavelength, starting
// sums and up to 64 source positions and checks, where the lanes take them,
// every point's sums bit for bit against the x87 loop (each phasor of the
// x87 code added to 64 bits and stored to double), and that the call leaves
// the control words of both floating-point units as the computation set them.
//
// Input layout: doubles of 8 bytes, Z, lambda, the points X, the starting
// sums Sx and Sy (kRowWidth of each), then the positions Q; a shorter rest is
// ignored. Inputs the lanes do not take (rowLanesTake, a position out of
// their range, a starting sum beyond 2^31 or not finite) are not checked; a
// starting sum -0 is taken as 0, as a curve's sums start at 0 and never become
// -0 (a sum rounded to nearest is -0 only where both terms are).

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "exact/fpu.hpp"
#include "interference/internal/phase.hpp"
#include "interference/internal/phase_lanes.hpp"

namespace {

namespace detail = interference::detail;
using exact::fpu::Extended;

constexpr std::size_t kRow = detail::kRowWidth;

void check(bool condition) {
  if (!condition) std::abort();
}

std::uint32_t sseControlWord() {
  std::uint32_t word = 0;
  __asm__ volatile("stmxcsr %0" : "=m"(word));
  return word & ~0x3Fu;  // the flags aside
}

bool inLanesRange(double v) {
  const double magnitude = std::fabs(v);
  return magnitude <= detail::lanes::kLanesLargest && (magnitude == 0 || magnitude >= detail::lanes::kLanesSmallest);
}

bool sumInRange(double S) { return std::fabs(S) <= 0x1p31; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kHead = 2 + 3 * kRow;
  const std::size_t doubles = size / 8;
  if (doubles < kHead + 1) return 0;
  double value[kHead + 64];
  const std::size_t count = std::min<std::size_t>(doubles - kHead, 64);
  std::memcpy(value, data, 8 * (kHead + count));
  const double Z = value[0];
  const double lambda = value[1];
  const double* X = value + 2;
  double* Sx = value + 2 + kRow;
  double* Sy = value + 2 + 2 * kRow;
  const double* Q = value + kHead;

  const exact::fpu::ScopedEnvironment environment;
  if (!detail::rowLanesTake(exact::bestInstructionSet(), X, Z, lambda)) return 0;
  for (std::size_t c = 0; c < count; ++c) {
    if (!inLanesRange(Q[c])) return 0;
  }
  for (std::size_t p = 0; p < kRow; ++p) {
    if (!sumInRange(Sx[p]) || !sumInRange(Sy[p])) return 0;
    Sx[p] += 0.0;
    Sy[p] += 0.0;
  }
  double expectedX[kRow];
  double expectedY[kRow];
  for (std::size_t p = 0; p < kRow; ++p) {
    expectedX[p] = Sx[p];
    expectedY[p] = Sy[p];
    for (std::size_t c = 0; c < count; ++c) {
      const exact::fpu::SineCosine phasor =
          exact::fpu::sineCosine(detail::argumentOf(detail::phaseDegrees(X[p], Q[c], Z, lambda)));
      expectedX[p] = static_cast<double>(expectedX[p] + phasor.cosine);
      expectedY[p] = static_cast<double>(expectedY[p] + phasor.sine);
    }
  }
  detail::addRowPhasors(X, Z, lambda, Q, count, Sx, Sy);
  check(exact::fpu::controlWord() == exact::fpu::kExtendedControlWord);
  check(sseControlWord() == exact::fpu::kSseControlWord);
  for (std::size_t p = 0; p < kRow; ++p) {
    check(std::memcmp(&Sx[p], &expectedX[p], 8) == 0);
    check(std::memcmp(&Sy[p], &expectedY[p], 8) == 0);
  }
  return 0;
}
