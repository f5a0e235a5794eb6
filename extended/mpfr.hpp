#pragma once

// Extended numbers into and out of MPFR (Debian: libmpfr-dev), exactly in and
// with one rounding out: the decimal conversions of the type and the
// reference values of its users' tests go through here.
//
//   toMpfr(m, Extended{0.1})   -> m holds 0x1.999999999999ap-4 exactly (m has 64 bits or more)
//   fromMpfr(m) for m = 2^-16446 * 3 / 2
//                              -> the subnormal fromBits(0x0000, 2): rounded once, to even

#define MPFR_USE_INTMAX_T 1
#include <mpfr.h>

#include "extended/extended.hpp"

namespace extended {

// target = x exactly; target has at least 64 bits.
void toMpfr(mpfr_ptr target, Extended x);

// value rounded to nearest, ties to even, into the format with its
// subnormals: one rounding, whatever value's precision.
Extended fromMpfr(mpfr_srcptr value);

}  // namespace extended
