#pragma once

// The powers of ten by which the decimal conversion scales its digits: for an
// exponent n, 10^|n| is applied as three factors, 10^(|n| mod 32), then
// 10^(32 * ((|n| div 32) mod 16)), then 10^(512 * (|n| div 512)). Each factor is
// the extended value nearest to that power; up to 10^27 that is the power itself.
//
//   smallPowerOfTen(27)   -> 1e27 exactly
//   smallPowerOfTen(28)   -> 0x8.13f3978f8940984p+90 (10^28 rounded to nearest)
//   mediumPowerOfTen(1)   -> nearest to 10^32
//   largePowerOfTen(9)    -> nearest to 10^4608
//   largePowerOfTen(0)    -> 1

namespace numbertext::powers {

// 10^k for k = 0 .. 31.
long double smallPowerOfTen(unsigned k);
// 10^(32 m) for m = 0 .. 15.
long double mediumPowerOfTen(unsigned m);
// 10^(512 m) for m = 0 .. 9; exponents of the decimal conversion never need more.
long double largePowerOfTen(unsigned m);

}  // namespace numbertext::powers
