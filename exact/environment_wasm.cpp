// The computation's floating-point environment in WebAssembly: its one unit
// always rounds to nearest, keeps subnormals and has no traps, so there is no
// control state to set; the C library's flags are kept as they were.

#include "exact/fpu.hpp"

namespace exact::fpu {

ScopedEnvironment::ScopedEnvironment() { std::fegetenv(&saved_); }

ScopedEnvironment::~ScopedEnvironment() { std::fesetenv(&saved_); }

}  // namespace exact::fpu
