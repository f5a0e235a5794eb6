#pragma once

// The powers of ten by which the decimal conversion scales its digits: for an
// exponent n, 10^|n| is applied as three factors, 10^(|n| mod 32), then
// 10^(32 * ((|n| div 32) mod 16)), then 10^(512 * (|n| div 512)). Each factor is
// the extended value nearest to that power; up to 10^27 that is the power itself.
//
//   smallPowerOfTen(27)   -> 1e27 exactly
//   smallPowerOfTen(28)   -> fromBits(0x405C, 0x813F3978F8940984) (10^28 rounded to nearest)
//   mediumPowerOfTen(1)   -> nearest to 10^32
//   largePowerOfTen(9)    -> nearest to 10^4608
//   largePowerOfTen(0)    -> 1

#include "exact/extended_format.hpp"

namespace numbertext::powers {

// 10^k for k = 0 .. 31.
exact::fpu::Extended smallPowerOfTen(unsigned k);
// 10^(32 m) for m = 0 .. 15.
exact::fpu::Extended mediumPowerOfTen(unsigned m);
// 10^(512 m) for m = 0 .. 9; exponents of the decimal conversion never need more.
exact::fpu::Extended largePowerOfTen(unsigned m);

}  // namespace numbertext::powers
