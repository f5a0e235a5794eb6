#pragma once

// Internal to exact/: extended numbers into and out of MPFR, for the exact
// sine and cosine and for the tests' reference values; written once for each
// form of the extended format (extended_format_x87.cpp, extended_format_soft.cpp).
//
//   setMpfr(m, 0.1)   -> m holds 0x1.999999999999ap-4 exactly (m has 64 bits)
//   fromMpfr(m)       -> m rounded to nearest extended number

#include <mpfr.h>

#include "exact/extended_format.hpp"

namespace exact::fpu::internal {

// The extended format's precision: an MPFR number of these bits holds every
// extended number exactly.
inline constexpr mpfr_prec_t kMpfrDigits = 64;

// target = x exactly; target has at least kMpfrDigits bits.
void setMpfr(mpfr_ptr target, Extended x);

// value rounded to nearest, ties to even, to the extended format; MPFR's
// default exponent range is wide enough that only the final rounding counts.
Extended fromMpfr(mpfr_srcptr value);

}  // namespace exact::fpu::internal
