#include "exact/fpu.hpp"

#include <cmath>

#include "platform/exceptions.hpp"

namespace exact::fpu {

void raiseZeroDivide() { throw platform::EZeroDivide(); }
void raiseInvalidOp() { throw platform::EInvalidOp(); }
void raiseOverflow() { throw platform::EOverflow(); }

std::int64_t roundToInt64(Extended x) {
  // The range test runs on the rounded value, so 2^63 - 0.5 (which rounds to
  // the even 2^63) fails as the hardware's integer store would.
  const Extended rounded = nearestWhole(x);
  if (!(rounded >= -0x1p63 && rounded < 0x1p63)) raiseInvalidOp();
  return wholeToInt64(rounded);
}

}  // namespace exact::fpu
