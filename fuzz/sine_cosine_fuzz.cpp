// Drives the sine and cosine with arbitrary extended arguments and checks each
// result bit for bit against MPFR, and that the call leaves the control words
// of both floating-point units as the computation set them.
//
// Input layout: byte 0 picks how the argument is formed (low bit: 0 = the next
// ten bytes as an extended number, 1 = the next eight as a phase phi in degrees
// of the curve's form 3.1415927 * phi / 180); the rest is ignored. Only valid
// encodings are formed: the explicit integer bit follows the exponent.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "exact/fpu.hpp"
#include "tests/sine_cosine_reference.hpp"

namespace {

using exact::fpu::Extended;

void check(bool condition) {
  if (!condition) std::abort();
}

std::uint32_t sseControlWord() {
  std::uint32_t word = 0;
  __asm__ volatile("stmxcsr %0" : "=m"(word));
  return word & ~0x3Fu;  // the flags aside
}

Extended extendedFrom(const std::uint8_t* bytes) {
  std::uint64_t significand = 0;
  std::uint16_t signAndExponent = 0;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signAndExponent, bytes + 8, 2);
  if ((signAndExponent & 0x7FFF) == 0) {
    significand &= ~(std::uint64_t{1} << 63);  // zero or denormal
  } else {
    significand |= std::uint64_t{1} << 63;  // normal, infinity or NaN
  }
  Extended x = 0;
  std::memcpy(&x, &significand, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &signAndExponent, 2);
  return x;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 11) return 0;
  const exact::fpu::ScopedEnvironment environment;
  Extended x = 0;
  if ((data[0] & 1) == 0) {
    x = extendedFrom(data + 1);
  } else {
    double phi = 0;
    std::memcpy(&phi, data + 1, 8);
    x = 3.1415927L * phi / 180;
  }
  const std::uint32_t sseBefore = sseControlWord();
  const exact::fpu::SineCosine actual = exact::fpu::sineCosine(x);
  check(exact::fpu::controlWord() == exact::fpu::kExtendedControlWord);
  check(sseControlWord() == sseBefore);
  const exact::fpu::SineCosine expected = sine_cosine_reference::expected(x);
  check(sine_cosine_reference::sameBits(actual.sine, expected.sine));
  check(sine_cosine_reference::sameBits(actual.cosine, expected.cosine));
  return 0;
}
