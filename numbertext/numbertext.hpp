#pragma once

// Conversions between the texts of the input and output fields and numbers.
// Texts are UTF-8. Nothing here depends on the process's C locale.
// Blanks are U+0020 only; a tab or any other white space makes a text fail.

#include <cstdint>
#include <string>
#include <string_view>

#include "exact/extended_format.hpp"

namespace numbertext {

// The integer conversion of the source count field: leading blanks, at most one
// sign, then decimal digits or a hexadecimal prefix ("$", "x", "X", "0x", "0X")
// with hexadecimal digits, and nothing after them.
//   "4" -> 4          "  -12" -> -12        "-2147483648" -> -2147483648
//   "$FF" -> 255      "0x1a" -> 26          "$FFFFFFFF" -> -1 (a 32-bit pattern)
//   "-$10" -> -16     "$000000001" -> 1 (leading zeros are no significant digits)
// Throws platform::EConvertError "'<text>' ist kein gültiger Integerwert" for
//   "4 " (trailing blank), "", "  ", "-", "$", "0x", "\t4", "2147483648",
//   "$123456789" (nine significant digits), "1.0".
std::int32_t parseInteger(std::string_view text);

// The decimal conversion of the four length fields, into extended precision:
// leading blanks, at most one sign, digits, optionally the separator and more
// digits, optionally "E"/"e" with a sign and exponent digits, trailing blanks.
// Digits are gathered one at a time and scaled by powers of ten, each step
// rounded to extended, so the result is not always the correctly rounded one.
// With separator ',':
//   " 0,25 " -> 25 / 100      "," -> 0        "3," -> 3        "-,5" -> -0.5
//   "1E"     -> 1 (an "E" without digits is ignored)
//   "1E4000" -> 1e4000 (beyond double; storing it is the caller's business)
//   "1E-400" -> 1e-400        "1E-4999" -> 0 (below the extended range; no error)
//   "1E500"  -> 1e500 (the digit reaching 500 is the last exponent digit read)
// Throws platform::EConvertError "'<text>' ist kein gültiger Gleitkommawert" for
//   "0.25" (the other separator), "", "-", "E5", "1E5000" (a digit after 500),
//   "1E4999" (overflows the extended range), "1\t".
// The caller's floating-point control word and flags are left as they were.
exact::fpu::Extended parseDecimal(std::string_view text, char32_t separator);

// The general number display with at most 15 significant digits: rounded to 18
// digits (ties to even), then to 15 by the 16th digit alone; plain notation for
// 1E-4 <= |value| < 1E15 after rounding, scientific otherwise. Never throws.
// With separator ',':
//   80 -> "80"           6.4 -> "6,4"          0.125 -> "0,125"
//   1e-4 -> "0,0001"     1e-5 -> "1E-5"        1e15 -> "1E15"
//   -2.5e-7 -> "-2,5E-7" 999999999999999.5 -> "1E15" (the carry adds a digit)
//   -0.0 -> "0"          infinity -> "INF", "-INF"      NaN -> "NAN"
std::string formatNumber(exact::fpu::Extended value, char32_t separator);

// A number as a class reads it off a readout: rounded to at most 6 significant
// digits (ties to even, as the value's exact decimal expansion decides),
// trailing zeros dropped, plain for 1E-4 <= |value| < 1E6 after rounding and
// otherwise as mantissa times a power of ten with superscript digits. The
// exact value stays in tables and exports; this is for the eye. Never throws.
// With separator ',':
//   25.8000000000001 -> "25,8"        4.19999999999999 -> "4,2"
//   1.68817721670215e-5 -> "1,68818·10⁻⁵"          151000 -> "151000"
//   1234567 -> "1,23457·10⁶"          999999.5 -> "1·10⁶" (the carry adds a digit)
//   0.0001 -> "0,0001"                -0.0 -> "0"     infinity -> "INF"   NaN -> "NAN"
std::string readoutNumber(double value, char32_t separator);

// value with exactly `decimals` digits after the separator (0 to 17), rounded
// to nearest; a value that rounds to zero has no minus sign.
//   fixedNumber(1, 3, ',') -> "1,000"    fixedNumber(-0.0004, 3, '.') -> "0.000"
//   fixedNumber(2.5, 0, ',') -> "2"      infinity -> "INF"
std::string fixedNumber(double value, int decimals, char32_t separator);

// The first character of the decimal symbol of the user's numeric locale, taken
// from LC_ALL, LC_NUMERIC or LANG (the first one set and not empty) without
// touching the process locale; '.' when it cannot be read. With none of them
// set, Windows' regional settings decide, and elsewhere the "C" locale's '.'.
//   LC_ALL=de_DE.UTF-8 -> ','      LANG=C -> '.'      LANG=xx_unknown -> '.'
char32_t systemDecimalSeparator();

}  // namespace numbertext
