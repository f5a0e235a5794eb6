#pragma once

// Internal to exact/: the constants of the sine and cosine that are rounded to
// the extended format, as their bits, so that every form of the format starts
// from the same numbers (the tests compare them with g++'s rounding).

#include "exact/extended_format.hpp"

namespace exact::fpu::internal {

// 1/6 rounded to the extended format, as g++ rounds 1.0L / 6.
inline constexpr Extended kSixth = fromBits(0x3FFC, 0xAAAAAAAAAAAAAAAB);

}  // namespace exact::fpu::internal
