#pragma once

// Internal to interference/: the constant of the arrangement's default source
// count that is rounded to the extended format, as its bits.

#include "exact/extended_format.hpp"

namespace interference::detail {

// 1e-12 rounded to the extended format as g++ rounds the literal 1e-12L,
// carried as its bits so that every form of the format has the same number
// (extended_constants_test compares the two): how close above a whole number
// a quotient of typed lengths is taken as that number.
inline constexpr exact::fpu::Extended kWholeTolerance = exact::fpu::fromBits(0x3FD7, 0x8CBCCC096F5088CC);

}  // namespace interference::detail
