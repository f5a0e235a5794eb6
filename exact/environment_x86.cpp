// The computation's floating-point environment on x86: the x87 and SSE units.

#include "exact/fpu.hpp"

namespace exact::fpu {

ScopedEnvironment::ScopedEnvironment() {
  std::fegetenv(&saved_);
  std::uint32_t sse = 0;
  __asm__ volatile("stmxcsr %0" : "=m"(sse));
  savedControl_ = sse;
  const std::uint16_t word = kExtendedControlWord;
  __asm__ volatile("fldcw %0" : : "m"(word));
  const std::uint32_t computation = kSseControlWord;
  __asm__ volatile("ldmxcsr %0" : : "m"(computation));
}

ScopedEnvironment::~ScopedEnvironment() {
  std::fesetenv(&saved_);
  const auto sse = static_cast<std::uint32_t>(savedControl_);
  __asm__ volatile("ldmxcsr %0" : : "m"(sse));
}

std::uint16_t controlWord() {
  std::uint16_t word = 0;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}

}  // namespace exact::fpu
