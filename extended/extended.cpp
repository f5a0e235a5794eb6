#include "extended/extended.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <utility>

namespace extended {

namespace {

using Wide = unsigned __int128;

constexpr int kBias = 16383;
constexpr std::uint16_t kSign = 0x8000;
constexpr std::uint16_t kExponentMask = 0x7FFF;
constexpr std::uint64_t kIntegerBit = 0x8000000000000000;
constexpr std::uint64_t kQuietBit = 0x4000000000000000;
// The unit of the smallest subnormal, 2^-16445: biased exponent 0 (read as 1),
// the significand's last bit.
constexpr int kSmallestUnit = 1 - kBias - 63;

// A finite value: magnitude = significand * 2^exponent.
struct Unpacked {
  bool negative;
  int exponent;
  std::uint64_t significand;
};

Unpacked unpack(Extended x) {
  const int biased = x.signExponent() & kExponentMask;
  return {signBit(x), std::max(biased, 1) - kBias - 63, x.significand()};
}

// With the leading bit at bit 63; significand not 0.
Unpacked normalized(Unpacked u) {
  const int shift = std::countl_zero(u.significand);
  return {u.negative, u.exponent - shift, u.significand << shift};
}

int bitLength(Wide m) {
  const auto high = static_cast<std::uint64_t>(m >> 64);
  if (high != 0) return 128 - std::countl_zero(high);
  return 64 - std::countl_zero(static_cast<std::uint64_t>(m));
}

Extended zero(bool negative) { return Extended::fromBits(negative ? kSign : 0, 0); }

Extended infinity(bool negative) { return Extended::fromBits(negative ? 0xFFFF : 0x7FFF, kIntegerBit); }

// significand * 2^exponent with at most `precision` bits and a unit of at least 2^minUnit.
struct Rounded {
  std::uint64_t significand;
  int exponent;
};

// Rounds m * 2^e (m > 0) to nearest, ties to even, keeping at most precision
// (<= 64) bits, the last of them no smaller than 2^minUnit. The one rounding
// every operation below ends in: the exact result (or, for a quotient, its
// leading bits with a sticky last bit) goes in whole.
Rounded roundNearest(Wide m, int e, int precision, int minUnit) {
  const int lead = e + bitLength(m) - 1;
  const int unit = std::max(lead - (precision - 1), minUnit);
  const int shift = unit - e;
  if (shift <= 0) return {static_cast<std::uint64_t>(m << -shift), unit};
  if (shift > 128) return {0, unit};  // below half a unit
  Wide kept;
  Wide rest;
  Wide half;
  if (shift == 128) {
    kept = 0;
    rest = m;
    half = Wide{1} << 127;
  } else {
    kept = m >> shift;
    rest = m & ((Wide{1} << shift) - 1);
    half = Wide{1} << (shift - 1);
  }
  if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
  if ((kept >> precision) != 0) return {std::uint64_t{1} << (precision - 1), unit + 1};
  return {static_cast<std::uint64_t>(kept), unit};
}

// The extended number nearest to (-1)^negative * m * 2^e; m may be 0.
Extended pack(bool negative, Wide m, int e) {
  if (m == 0) return zero(negative);
  const Rounded r = roundNearest(m, e, 64, kSmallestUnit);
  const std::uint16_t sign = negative ? kSign : 0;
  if (r.significand == 0) return zero(negative);
  // Without its integer bit the unit is the smallest one: a subnormal.
  if ((r.significand & kIntegerBit) == 0) return Extended::fromBits(sign, r.significand);
  const int biased = r.exponent + 63 + kBias;
  if (biased >= kExponentMask) return infinity(negative);
  return Extended::fromBits(static_cast<std::uint16_t>(sign | biased), r.significand);
}

bool isSignalling(Extended x) { return isNaN(x) && (x.significand() & kQuietBit) == 0; }

Extended quiet(Extended x) { return Extended::fromBits(x.signExponent(), x.significand() | kQuietBit); }

// The NaN an operation with a NaN operand gives, as the x87 chooses it: of two
// NaNs the one with the larger significand, a quiet one before a signalling
// one; the result is quiet.
Extended propagate(Extended a, Extended b) {
  if (!isNaN(b)) return quiet(a);
  if (!isNaN(a)) return quiet(b);
  if (isSignalling(a) != isSignalling(b)) return isSignalling(a) ? quiet(b) : quiet(a);
  if (a.significand() != b.significand()) return quiet(a.significand() > b.significand() ? a : b);
  return quiet(signBit(a) ? b : a);
}

Extended withSign(Extended x, bool negative) {
  return Extended::fromBits(static_cast<std::uint16_t>((x.signExponent() & kExponentMask) | (negative ? kSign : 0)),
                            x.significand());
}

Extended sum(Extended a, Extended b, bool subtract) {
  const bool bNegative = signBit(b) != subtract;
  if (!isFinite(a) || !isFinite(b)) {
    if (isNaN(a) || isNaN(b)) return propagate(a, b);
    if (isInf(a) && isInf(b)) return signBit(a) == bNegative ? a : Extended::defaultNaN();
    return isInf(a) ? a : withSign(b, bNegative);
  }
  Unpacked x = unpack(a);
  Unpacked y = unpack(b);
  y.negative = bNegative;
  if (y.significand == 0) return x.significand == 0 ? zero(x.negative && y.negative) : a;
  if (x.significand == 0) return withSign(b, bNegative);
  x = normalized(x);
  y = normalized(y);
  if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) std::swap(x, y);
  // Both significands 63 places up, so the sum cannot carry out of 128 bits; the
  // smaller one, shifted into place, keeps any bit it loses as a sticky last bit
  // (it loses bits only when it lies more than 63 places below, and then the
  // result rounds at bit 62 or higher).
  const int distance = x.exponent - y.exponent;
  const Wide larger = Wide{x.significand} << 63;
  const Wide full = Wide{y.significand} << 63;
  Wide smaller = 1;
  if (distance < 127) {
    smaller = full >> distance;
    if ((smaller << distance) != full) smaller |= 1;
  }
  const Wide result = x.negative == y.negative ? larger + smaller : larger - smaller;
  // An exact cancellation gives +0 when rounding to nearest.
  if (result == 0) return zero(false);
  return pack(x.negative, result, x.exponent - 63);
}

}  // namespace

Extended operator+(Extended a, Extended b) { return sum(a, b, false); }

Extended operator-(Extended a, Extended b) { return sum(a, b, true); }

Extended operator*(Extended a, Extended b) {
  const bool negative = signBit(a) != signBit(b);
  if (!isFinite(a) || !isFinite(b)) {
    if (isNaN(a) || isNaN(b)) return propagate(a, b);
    if (a.significand() == 0 || b.significand() == 0) return Extended::defaultNaN();  // infinity * 0
    return infinity(negative);
  }
  const Unpacked x = unpack(a);
  const Unpacked y = unpack(b);
  return pack(negative, Wide{x.significand} * y.significand, x.exponent + y.exponent);
}

Extended operator/(Extended a, Extended b) {
  const bool negative = signBit(a) != signBit(b);
  if (!isFinite(a) || !isFinite(b)) {
    if (isNaN(a) || isNaN(b)) return propagate(a, b);
    if (isInf(a) && isInf(b)) return Extended::defaultNaN();
    return isInf(a) ? infinity(negative) : zero(negative);
  }
  if (b.significand() == 0) return a.significand() == 0 ? Extended::defaultNaN() : infinity(negative);
  if (a.significand() == 0) return zero(negative);
  const Unpacked x = normalized(unpack(a));
  const Unpacked y = normalized(unpack(b));
  // x / y lies between 1/2 and 2, so the quotient of x * 2^64 has 64 or 65
  // bits; one more bit by hand where it has 64, then the remainder as a sticky
  // bit below the rounding bit.
  const Wide dividend = Wide{x.significand} << 64;
  Wide quotient = dividend / y.significand;
  Wide remainder = dividend % y.significand;
  int e = x.exponent - y.exponent - 64;
  if ((quotient >> 64) == 0) {
    remainder <<= 1;
    quotient <<= 1;
    --e;
    if (remainder >= y.significand) {
      quotient |= 1;
      remainder -= y.significand;
    }
  }
  quotient = (quotient << 1) | (remainder != 0 ? 1 : 0);
  return pack(negative, quotient, e - 1);
}

bool operator==(Extended a, Extended b) {
  if (isNaN(a) || isNaN(b)) return false;
  if (a.significand() == 0 && b.significand() == 0) return true;
  return a.significand() == b.significand() && a.signExponent() == b.signExponent();
}

bool operator<(Extended a, Extended b) {
  if (isNaN(a) || isNaN(b)) return false;
  if (a.significand() == 0 && b.significand() == 0) return false;
  if (signBit(a) != signBit(b)) return signBit(a);
  // Biased exponent, then significand, order the magnitudes of every encoding
  // the type makes (subnormals have exponent 0 and no integer bit).
  const auto magnitudeLess = [](Extended p, Extended q) {
    const int pe = p.signExponent() & kExponentMask;
    const int qe = q.signExponent() & kExponentMask;
    return pe != qe ? pe < qe : p.significand() < q.significand();
  };
  return signBit(a) ? magnitudeLess(b, a) : magnitudeLess(a, b);
}

bool operator<=(Extended a, Extended b) { return a < b || a == b; }

Extended::operator double() const {
  const bool negative = signBit(*this);
  const std::uint64_t sign = negative ? std::uint64_t{1} << 63 : 0;
  if (isNaN(*this)) {
    // Quiet, with the payload's leading bits, as the x87 stores a NaN.
    return std::bit_cast<double>(sign | 0x7FF8000000000000 | ((significand_ >> 11) & 0xFFFFFFFFFFFFF));
  }
  if (isInf(*this)) return std::bit_cast<double>(sign | 0x7FF0000000000000);
  const Unpacked u = unpack(*this);
  if (u.significand == 0) return std::bit_cast<double>(sign);
  const Rounded r = roundNearest(u.significand, u.exponent, 53, -1074);
  if (r.significand == 0) return std::bit_cast<double>(sign);
  if (r.significand < (std::uint64_t{1} << 52)) return std::bit_cast<double>(sign | r.significand);
  const int biased = r.exponent + 52 + 1023;
  if (biased >= 0x7FF) return std::bit_cast<double>(sign | 0x7FF0000000000000);
  return std::bit_cast<double>(sign | (std::uint64_t(biased) << 52) | (r.significand & 0xFFFFFFFFFFFFF));
}

Extended scaleByPowerOfTwo(Extended x, int power) {
  if (!isFinite(x)) return isNaN(x) ? quiet(x) : x;
  const Unpacked u = unpack(x);
  // Beyond these every finite value overflows or vanishes all the same.
  constexpr int kFarther = 1 << 16;
  return pack(u.negative, u.significand, u.exponent + std::clamp(power, -kFarther, kFarther));
}

namespace {

// floor(sqrt(m)) for 2^126 <= m < 2^128: a double's estimate within 2^12,
// one Newton step (which lands within 1 of the root), and the last steps by
// testing squares.
std::uint64_t integerSquareRoot(Wide m) {
  constexpr Wide kLargest = ~std::uint64_t{0};
  Wide s = static_cast<std::uint64_t>(std::min(std::sqrt(static_cast<double>(m)), 0x1.fffffffffffffp63));
  s = std::min((s + m / s) >> 1, kLargest);
  while (s * s > m) --s;
  while (s < kLargest && (s + 1) * (s + 1) <= m) ++s;
  return static_cast<std::uint64_t>(s);
}

}  // namespace

Extended squareRoot(Extended x) {
  if (isNaN(x)) return quiet(x);
  if (x.significand() == 0) return x;  // sqrt(-0) = -0
  if (signBit(x)) return Extended::defaultNaN();
  if (isInf(x)) return x;
  const Unpacked u = normalized(unpack(x));
  // m * 2^e with e even and 2^126 <= m < 2^128, so its root has 64 bits.
  const int shift = (u.exponent & 1) == 0 ? 64 : 63;
  const Wide m = Wide{u.significand} << shift;
  const int e = u.exponent - shift;
  const std::uint64_t root = integerSquareRoot(m);
  // The root lies above root + 1/2 exactly when m > root^2 + root + 1/4, that
  // is m - root^2 > root; it never lies on the midpoint, which is no root of
  // a whole number.
  const Wide rest = m - Wide{root} * root;
  const Wide rounded = Wide{root} + (rest > root ? 1 : 0);
  return pack(false, rounded, e / 2);
}

Extended truncate(Extended x) {
  if (!isFinite(x)) return isNaN(x) ? quiet(x) : x;
  const Unpacked u = unpack(x);
  if (u.exponent >= 0 || u.significand == 0) return x;
  if (u.exponent <= -64) return zero(u.negative);
  const std::uint64_t whole = u.significand >> -u.exponent << -u.exponent;
  if (whole == 0) return zero(u.negative);
  return Extended::fromBits(x.signExponent(), whole);
}

Extended nearestInteger(Extended x) {
  if (!isFinite(x)) return isNaN(x) ? quiet(x) : x;
  const Unpacked u = unpack(x);
  if (u.exponent >= 0 || u.significand == 0) return x;
  const Rounded r = roundNearest(u.significand, u.exponent, 64, 0);
  return pack(u.negative, r.significand, r.exponent);
}

namespace {

// |x| rounded to a whole number as by `rounded`, when that lies below 2^64.
template <class Round>
bool wholeMagnitude(Extended x, std::uint64_t& magnitude, Round rounded) {
  if (!isFinite(x)) return false;
  const Unpacked u = unpack(x);
  if (u.significand == 0) {
    magnitude = 0;
    return true;
  }
  if (u.exponent >= 0) {
    if (u.exponent + bitLength(u.significand) > 64) return false;
    magnitude = u.significand << u.exponent;
    return true;
  }
  return rounded(u, magnitude);
}

template <class Signed, class Round>
Signed toInteger(Extended x, Round rounded) {
  constexpr std::uint64_t kLimit = std::uint64_t{1} << (8 * sizeof(Signed) - 1);
  constexpr Signed kIndefinite = std::numeric_limits<Signed>::min();
  std::uint64_t magnitude = 0;
  if (!wholeMagnitude(x, magnitude, rounded)) return kIndefinite;
  if (magnitude > kLimit || (magnitude == kLimit && !signBit(x))) return kIndefinite;
  // Modulo 2^64 and then to the narrower type, which C++20 defines as modular.
  return static_cast<Signed>(signBit(x) ? std::uint64_t{0} - magnitude : magnitude);
}

bool nearestMagnitude(const Unpacked& u, std::uint64_t& magnitude) {
  // Below 2^63 in magnitude, so the result has unit 1 and at most 64 bits.
  magnitude = roundNearest(u.significand, u.exponent, 64, 0).significand;
  return true;
}

bool truncatedMagnitude(const Unpacked& u, std::uint64_t& magnitude) {
  magnitude = u.exponent <= -64 ? 0 : u.significand >> -u.exponent;
  return true;
}

}  // namespace

std::int64_t roundToInt64(Extended x) { return toInteger<std::int64_t>(x, nearestMagnitude); }

std::int32_t roundToInt32(Extended x) { return toInteger<std::int32_t>(x, nearestMagnitude); }

std::int64_t truncateToInt64(Extended x) { return toInteger<std::int64_t>(x, truncatedMagnitude); }

std::ostream& operator<<(std::ostream& out, Extended x) {
  const auto flags = out.flags();
  out << std::hex << "0x" << x.signExponent() << ':' << x.significand();
  out.flags(flags);
  return out;
}

}  // namespace extended
