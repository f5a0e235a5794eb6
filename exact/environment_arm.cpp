// The computation's floating-point environment on 64-bit ARM: one unit for
// every floating-point number, controlled by FPCR (rounding mode, flushing to
// zero, default NaNs, traps) with its flags in FPSR.

#include "exact/fpu.hpp"

namespace exact::fpu {

ScopedEnvironment::ScopedEnvironment() {
  std::fegetenv(&saved_);
  __asm__ volatile("mrs %0, fpcr" : "=r"(savedControl_));
  // Round to nearest, denormals kept, NaNs propagated, no traps.
  __asm__ volatile("msr fpcr, %0" : : "r"(std::uint64_t{0}));
}

ScopedEnvironment::~ScopedEnvironment() {
  std::fesetenv(&saved_);
  __asm__ volatile("msr fpcr, %0" : : "r"(savedControl_));
}

}  // namespace exact::fpu
