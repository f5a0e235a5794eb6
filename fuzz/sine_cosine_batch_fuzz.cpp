// Drives the batch sine and cosine with up to 19 arbitrary arguments and checks,
// with every instruction set this processor has, each lane bit for bit against
// the kernel for one argument and MPFR, and that the batch leaves the control
// words of both floating-point units as the computation set them.
//
// Input layout: the input is read as records of 11 bytes, one argument each, in
// the encoding of sine_cosine_fuzz.cpp (byte 0: low bit 0 = the next ten bytes
// as an extended number, 1 = the next eight as a phase phi in degrees of the
// curve's form 3.1415927 * phi / 180); a shorter rest is ignored. 19 arguments
// fill two vectors of eight and leave three for the padded last one.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "exact/fpu.hpp"
#include "exact/internal/sine_cosine_batch.hpp"
#include "tests/sine_cosine_reference.hpp"

namespace {

using exact::InstructionSet;
using exact::fpu::Extended;
using exact::fpu::SineCosine;

void check(bool condition) {
  if (!condition) std::abort();
}

std::uint32_t sseControlWord() {
  std::uint32_t word = 0;
  __asm__ volatile("stmxcsr %0" : "=m"(word));
  return word & ~0x3Fu;  // the flags aside
}

// Only valid encodings: the explicit integer bit follows the exponent.
Extended argumentFrom(const std::uint8_t* record) {
  if ((record[0] & 1) != 0) {
    double phi = 0;
    std::memcpy(&phi, record + 1, 8);
    return 3.1415927L * phi / 180;
  }
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
  std::memcpy(&significand, record + 1, 8);
  std::memcpy(&signAndExponent, record + 9, 2);
  if ((signAndExponent & 0x7FFF) == 0) {
    significand &= ~(std::uint64_t{1} << 63);
  } else {
    significand |= std::uint64_t{1} << 63;
  }
  Extended x = 0;
  std::memcpy(&x, &significand, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &signAndExponent, 2);
  return x;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kRecord = 11;
  constexpr std::size_t kMost = 19;
  const std::size_t count = std::min(size / kRecord, kMost);
  if (count == 0) return 0;
  const exact::fpu::ScopedEnvironment environment;
  Extended x[kMost];
  SineCosine expected[kMost];
  for (std::size_t i = 0; i < count; ++i) {
    x[i] = argumentFrom(data + kRecord * i);
    expected[i] = sine_cosine_reference::expected(x[i]);
    const SineCosine single = exact::fpu::sineCosine(x[i]);
    check(sine_cosine_reference::sameBits(single.sine, expected[i].sine));
    check(sine_cosine_reference::sameBits(single.cosine, expected[i].cosine));
  }
  const std::uint32_t sseBefore = sseControlWord();
  for (const InstructionSet set : {InstructionSet::Plain, InstructionSet::Avx2, InstructionSet::Avx512}) {
    if (!exact::supports(set)) continue;
    SineCosine result[kMost + 1];
    result[count] = {7, 7};
    exact::fpu::detail::sineCosineBatchWith(set, x, result, count);
    check(exact::fpu::controlWord() == exact::fpu::kExtendedControlWord);
    check(sseControlWord() == sseBefore);
    check(result[count].sine == 7);
    for (std::size_t i = 0; i < count; ++i) {
      check(sine_cosine_reference::sameBits(result[i].sine, expected[i].sine));
      check(sine_cosine_reference::sameBits(result[i].cosine, expected[i].cosine));
    }
  }
  return 0;
}
