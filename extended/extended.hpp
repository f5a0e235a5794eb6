#pragma once

// The x87 80-bit extended format in software, for machines whose long double
// is something else (aarch64, WebAssembly): a 64-bit significand with an
// explicit integer bit, a 15-bit exponent with the x87 range and subnormals,
// and every operation rounded once to nearest, ties to even, as the x87 does
// at 64-bit precision. A value holds the same 10 bytes the x87 stores, in the
// same order, so the computation gives the same bits on every machine.
//
//   Extended{1.5} + 0.25                      -> 1.75
//   Extended{1} / 3                           -> 0x1.5555555555555556p-2 (significand 0xAAAAAAAAAAAAAAAB)
//   Extended::fromBits(0x3FFF, 0x8000000000000001) + Extended::fromBits(0x3FFF, 0x8000000000000000)
//                                             -> 2 (a tie, to the even significand)
//   squareRoot(Extended{2})                   -> 0x1.6A09E667F3BCC908p+0
//   Extended::fromBits(0x0001, 0x8000000000000000) / 2
//                                             -> the subnormal 0x0000'4000000000000000
//   Extended{1} / 0                           -> infinity (the zero-divide condition)
//   Extended{0} / 0, squareRoot(Extended{-1}) -> NaN (the invalid condition)
//   Extended::largest() * 2                   -> infinity (the overflow condition)
//   static_cast<double>(Extended{1} / 3)      -> 0x1.5555555555555p-2
//   scaleByPowerOfTwo(Extended{3}, -16446)    -> the subnormal 0x0000'0000000000000002 (1.5 units, a tie)
//   truncate(Extended{-2.75})                 -> -2, nearestInteger(Extended{2.5}) -> 2
//   roundToInt64(Extended{0x1p63})            -> INT64_MIN (the x87's "integer indefinite")
//   Extended::fromDecimal("3.1415927")        -> fromBits(0x4000, 0xC90FDAD3F68CB9B7), as g++
//                                                rounds the literal 3.1415927L
//   toScientific(Extended{1} / 3, 18)         -> "3.33333333333333333e-01"
//
// Conditions. The type keeps no sticky flags; each of the three conditions the
// computation turns into an error shows in the result itself, as with the x87's
// exceptions masked: invalid is a NaN from operands that are not NaN (and the
// indefinite integer from a conversion), division by zero is an infinity from a
// finite dividend and a zero divisor, overflow an infinity from finite operands
// of any other operation. The caller tests for them where the operation is done.
//
// NaNs: the invalid result is the x87's default NaN (negative, significand
// 0xC000000000000000); a NaN operand comes back quiet. Which of two NaN operands
// comes back is not specified. Pseudo-denormals, unnormals and the other
// encodings the x87 no longer makes are never produced.

#include <bit>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <string>
#include <string_view>

namespace extended {

class Extended {
 public:
  constexpr Extended() = default;
  // Exact: every double and every 64-bit integer has an extended value.
  constexpr Extended(double value);  // NOLINT: converts implicitly, as long double does
  template <std::integral I>
  constexpr Extended(I value) : Extended(fromInteger(value < 0, magnitudeOf(value))) {}  // NOLINT

  // Where long double is the x87 format itself (g++ on x86), its values
  // convert both ways bit for bit, so the type can be held against the
  // processor's own. Where it is IEEE binary128 (g++ on 64-bit ARM), with the
  // same exponent range and 113 bits, an extended number becomes one exactly,
  // and one comes back rounded to nearest, ties to even: the tests write
  // their values as long double literals on both.
  template <std::same_as<long double> L>
    requires(std::numeric_limits<L>::digits == 64 || std::numeric_limits<L>::digits == 113)
  constexpr Extended(L value) : Extended(fromLongDouble(value)) {}  // NOLINT: converts implicitly
  template <std::same_as<long double> L>
    requires(std::numeric_limits<L>::digits == 64 || std::numeric_limits<L>::digits == 113)
  explicit constexpr operator L() const {
    if constexpr (std::numeric_limits<L>::digits == 64) {
      return std::bit_cast<L>(X87Bytes{significand_, signExponent_, {}});
    } else {
      return std::bit_cast<L>(toQuad());
    }
  }

  // The 10 bytes of the x87 format: bits 0-63 the significand (bit 63 the
  // integer bit), then 15 bits of exponent (bias 16383) and the sign.
  static constexpr Extended fromBits(std::uint16_t signExponent, std::uint64_t significand) {
    Extended x;
    x.significand_ = significand;
    x.signExponent_ = signExponent;
    return x;
  }
  constexpr std::uint64_t significand() const { return significand_; }
  constexpr std::uint16_t signExponent() const { return signExponent_; }

  static constexpr Extended infinity() { return fromBits(0x7FFF, 0x8000000000000000); }
  static constexpr Extended largest() { return fromBits(0x7FFE, ~std::uint64_t{0}); }
  // The x87's default NaN, the result of an invalid operation.
  static constexpr Extended defaultNaN() { return fromBits(0xFFFF, 0xC000000000000000); }

  // The decimal number rounded to nearest, ties to even ("3.1415927", "-1e4608",
  // "0x1.8p3"), as g++ rounds a literal; a text that is no number gives NaN.
  static Extended fromDecimal(std::string_view text);

  // Rounded to nearest, ties to even; beyond the double range an infinity,
  // below it a subnormal or zero.
  explicit operator double() const;

  Extended operator-() const { return fromBits(signExponent_ ^ 0x8000, significand_); }
  Extended operator+() const { return *this; }

  friend Extended operator+(Extended a, Extended b);
  friend Extended operator-(Extended a, Extended b);
  friend Extended operator*(Extended a, Extended b);
  friend Extended operator/(Extended a, Extended b);
  Extended& operator+=(Extended b) { return *this = *this + b; }
  Extended& operator-=(Extended b) { return *this = *this - b; }
  Extended& operator*=(Extended b) { return *this = *this * b; }
  Extended& operator/=(Extended b) { return *this = *this / b; }

  // IEEE comparisons: a NaN is unordered (every one false but !=), -0 == +0.
  friend bool operator==(Extended a, Extended b);
  friend bool operator<(Extended a, Extended b);
  friend bool operator<=(Extended a, Extended b);
  friend bool operator>(Extended a, Extended b) { return b < a; }
  friend bool operator>=(Extended a, Extended b) { return b <= a; }

 private:
  template <std::integral I>
  static constexpr std::uint64_t magnitudeOf(I value) {
    const auto bits = static_cast<std::uint64_t>(value);
    return value < 0 ? ~bits + 1 : bits;
  }
  static constexpr Extended fromInteger(bool negative, std::uint64_t magnitude) {
    if (magnitude == 0) return fromBits(negative ? 0x8000 : 0, 0);
    const int lead = 63 - std::countl_zero(magnitude);
    return fromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (16383 + lead)),
                    magnitude << (63 - lead));
  }

  template <class L>
  static constexpr Extended fromLongDouble(L value) {
    if constexpr (std::numeric_limits<L>::digits == 64) {
      const auto bytes = std::bit_cast<X87Bytes>(value);
      return fromBits(bytes.signExponent, bytes.significand);
    } else {
      return fromQuad(std::bit_cast<unsigned __int128>(value));
    }
  }

  // binary128: sign, 15 bits of exponent with the same bias, 112 of fraction.
  static constexpr Extended fromQuad(unsigned __int128 bits) {
    const auto sign = static_cast<std::uint16_t>(bits >> 112 & 0x8000);
    const auto exponent = static_cast<std::uint16_t>(bits >> 112 & 0x7FFF);
    const unsigned __int128 fraction = bits & ((static_cast<unsigned __int128>(1) << 112) - 1);
    const auto high = static_cast<std::uint64_t>(fraction >> 49);  // the fraction's top 63 bits
    const auto low = static_cast<std::uint64_t>(fraction) & ((std::uint64_t{1} << 49) - 1);
    if (exponent == 0x7FFF) {
      if (fraction == 0) return fromBits(sign | 0x7FFF, std::uint64_t{1} << 63);
      return fromBits(sign | 0x7FFF, std::uint64_t{3} << 62 | high);  // a NaN, made quiet
    }
    // A subnormal binary128 has the unit 2^-16494, 49 places below the
    // extended one: its top bits are an extended subnormal, which may round
    // up into the smallest normal number.
    std::uint64_t significand = exponent == 0 ? high : std::uint64_t{1} << 63 | high;
    std::uint16_t biased = exponent;
    const std::uint64_t half = std::uint64_t{1} << 48;
    if (low > half || (low == half && (significand & 1) != 0)) {
      if (++significand == 0) {
        significand = std::uint64_t{1} << 63;
        if (++biased == 0x7FFF) return fromBits(sign | 0x7FFF, std::uint64_t{1} << 63);
      } else if (exponent == 0 && significand >> 63 != 0) {
        biased = 1;
      }
    }
    return fromBits(sign | biased, significand);
  }

  constexpr unsigned __int128 toQuad() const {
    const auto sign = static_cast<unsigned __int128>(signExponent_ & 0x8000) << 112;
    const unsigned exponent = signExponent_ & 0x7FFF;
    const unsigned __int128 fraction = static_cast<unsigned __int128>(significand_ & ~(std::uint64_t{1} << 63)) << 49;
    if (exponent != 0) return sign | static_cast<unsigned __int128>(exponent) << 112 | fraction;
    // A subnormal (no integer bit): the same value in binary128's subnormal unit.
    return sign | static_cast<unsigned __int128>(significand_) << 49;
  }

  // long double on x86: the 10 bytes and 6 of padding.
  struct X87Bytes {
    std::uint64_t significand;
    std::uint16_t signExponent;
    unsigned char padding[6];
  };

  std::uint64_t significand_ = 0;
  std::uint16_t signExponent_ = 0;
};

constexpr Extended::Extended(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const auto sign = static_cast<std::uint16_t>((bits >> 48) & 0x8000);
  const auto exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & 0xFFFFFFFFFFFFF;
  if (exponent == 0x7FF) {
    // Infinity, or a NaN with its payload in the high bits, made quiet.
    *this = fromBits(sign | 0x7FFF, 0x8000000000000000 | (fraction << 11) | (fraction != 0 ? 1ull << 62 : 0));
  } else if (exponent != 0) {
    *this = fromBits(static_cast<std::uint16_t>(sign | (exponent - 1023 + 16383)),
                     0x8000000000000000 | (fraction << 11));
  } else if (fraction == 0) {
    *this = fromBits(sign, 0);
  } else {
    // A subnormal double is a normal extended number.
    const int lead = 63 - std::countl_zero(fraction);
    *this = fromBits(static_cast<std::uint16_t>(sign | (16383 - 1074 + lead)), fraction << (63 - lead));
  }
}

inline bool operator!=(Extended a, Extended b) { return !(a == b); }

inline bool isNaN(Extended x) {
  return (x.signExponent() & 0x7FFF) == 0x7FFF && (x.significand() << 1) != 0;
}
inline bool isInf(Extended x) {
  return (x.signExponent() & 0x7FFF) == 0x7FFF && (x.significand() << 1) == 0;
}
inline bool isFinite(Extended x) { return (x.signExponent() & 0x7FFF) != 0x7FFF; }
inline bool signBit(Extended x) { return (x.signExponent() & 0x8000) != 0; }
inline Extended abs(Extended x) { return Extended::fromBits(x.signExponent() & 0x7FFF, x.significand()); }
inline Extended copySign(Extended x, Extended sign) {
  return Extended::fromBits((x.signExponent() & 0x7FFF) | (sign.signExponent() & 0x8000), x.significand());
}

// x * 2^power rounded once (ldexp): exact unless the result leaves the normal
// range; an infinity or NaN comes back as it is.
Extended scaleByPowerOfTwo(Extended x, int power);

// Correctly rounded; a negative operand other than -0 gives NaN (invalid).
Extended squareRoot(Extended x);

// The whole number towards zero, as a floating value; the sign of a zero
// result follows x. Infinities and NaNs come back as they are.
Extended truncate(Extended x);
// The nearest whole number, ties to even, as a floating value (rintl).
Extended nearestInteger(Extended x);

// Rounded to nearest, ties to even, as the x87's integer store in that mode:
// a value whose rounding lies outside the range, an infinity or a NaN gives the
// indefinite integer (INT64_MIN, INT32_MIN), the invalid condition.
std::int64_t roundToInt64(Extended x);
std::int32_t roundToInt32(Extended x);
// Towards zero (C's conversion), with the same indefinite integer outside the range.
std::int64_t truncateToInt64(Extended x);

// For messages: the 10 bytes, sign and exponent apart ("0x4000:c90fdad3f68cb9b7").
std::ostream& operator<<(std::ostream& out, Extended x);

// x with `digits` significant digits, correctly rounded to nearest, ties to
// even, in the form of printf's %.*Le ("3.14159270000000000e+00" for 18
// digits), as std::to_chars gives for long double in scientific form; "inf",
// "-inf" and "nan" for the others.
std::string toScientific(Extended x, int digits);

}  // namespace extended
