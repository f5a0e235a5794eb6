// Drives the vector phases with an arbitrary point, wavelength and up to 64
// source positions and checks, with every instruction set this processor has,
// each argument bit for bit against the x87 code (argumentOf(phaseDegrees(...))),
// the error type where the x87 code raises one for the first source that
// fails, and that the call leaves the control words of both floating-point
// units as the computation set them.
//
// Input layout: doubles of 8 bytes, X, Z, lambda, then the positions Q; a
// shorter rest is ignored. With fewer than four doubles nothing is checked.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <typeinfo>

#include "exact/fpu.hpp"
#include "interference/internal/phase.hpp"
#include "interference/internal/phase_lanes.hpp"

namespace {

using exact::InstructionSet;
using exact::fpu::Extended;

void check(bool condition) {
  if (!condition) std::abort();
}

std::uint32_t sseControlWord() {
  std::uint32_t word = 0;
  __asm__ volatile("stmxcsr %0" : "=m"(word));
  return word & ~0x3Fu;  // the flags aside
}

bool sameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t doubles = size / 8;
  if (doubles < 4) return 0;
  double value[3 + interference::detail::kPhaseLanesMost];
  const std::size_t count = std::min<std::size_t>(doubles - 3, interference::detail::kPhaseLanesMost);
  std::memcpy(value, data, 8 * (3 + count));
  const double X = value[0];
  const double Z = value[1];
  const double lambda = value[2];
  const double* Q = value + 3;

  const exact::fpu::ScopedEnvironment environment;
  Extended expected[interference::detail::kPhaseLanesMost];
  const std::type_info* expectedError = nullptr;
  for (std::size_t c = 0; c < count && expectedError == nullptr; ++c) {
    try {
      expected[c] = interference::detail::argumentOf(interference::detail::phaseDegrees(X, Q[c], Z, lambda));
    } catch (const std::exception& error) {
      expectedError = &typeid(error);
    }
  }
  for (const InstructionSet set : {InstructionSet::Plain, InstructionSet::Avx2, InstructionSet::Avx512}) {
    if (!exact::supports(set)) continue;
    Extended argument[interference::detail::kPhaseLanesMost];
    const std::type_info* error = nullptr;
    try {
      interference::detail::phaseArgumentsWith(set, X, Z, lambda, Q, argument, count);
    } catch (const std::exception& raised) {
      error = &typeid(raised);
    }
    check(exact::fpu::controlWord() == exact::fpu::kExtendedControlWord);
    check(sseControlWord() == exact::fpu::kSseControlWord);
    if (expectedError != nullptr) {
      check(error != nullptr && *error == *expectedError);
      continue;
    }
    check(error == nullptr);
    for (std::size_t c = 0; c < count; ++c) check(sameBits(argument[c], expected[c]));
  }
  return 0;
}
