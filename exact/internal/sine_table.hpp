#pragma once

// Internal to exact/: the constants of the correctly rounded sine and cosine,
// shared by the kernel for one argument and the kernels for several.

namespace exact::fpu::internal {

// sin(j*pi/512) = head + middle + tail within 2^-117 relative: head + middle is
// the value rounded to the extended format, split so that head has at most 32
// significant bits and middle at most 32 (the halves an exact product needs);
// tail is the rest rounded to a double.
struct SineEntry {
  double head;
  double middle;
  double tail;
};

#include "exact/sine_table.inc"

// The same sines as double-double pairs, high + low, for the vector kernels,
// derived here from the table above rather than generated: high + e is
// head + middle exactly (Knuth's TwoSum, rounded to nearest at compile time as at
// run time), and low = e + tail rounds once, by at most 2^-53 |e + tail| <
// 2^-105.9 |sin|. With the tail's own 2^-117, high + low is within 2^-105.8
// relative of sin(j*pi/512) (checked against MPFR by the tests).
// Plain arrays: the vector kernels include this, and no function of the
// standard library may be compiled there (see sine_cosine_lanes_body.hpp).
struct DoubleDoubleSines {
  double high[257];
  double low[257];
};

inline constexpr DoubleDoubleSines kSineDoubleDouble = [] {
  DoubleDoubleSines table{};
  for (int j = 0; j <= 256; ++j) {
    const double a = kSineTable[j].head;
    const double b = kSineTable[j].middle;
    const double sum = a + b;
    const double bPart = sum - a;
    const double error = (a - (sum - bPart)) + (b - bPart);
    table.high[j] = sum;
    table.low[j] = error + kSineTable[j].tail;
  }
  return table;
}();

// -1/6 = kMinusSixth + kMinusSixthLow within 2^-110.6 (checked by the tests).
inline constexpr double kMinusSixth = -1.0 / 6;
inline constexpr double kMinusSixthLow = -0x1.5555555555555p-57;

}  // namespace exact::fpu::internal
