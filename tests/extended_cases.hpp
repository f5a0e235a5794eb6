#pragma once

// The software extended type against the x87 itself: every operation done
// both ways on operands chosen to be hard, compared bit for bit, together with
// the three conditions the computation turns into errors. Shared by the unit
// test's short sweep and the long campaign run by hand (extended_campaign).
// x86-64 only: the reference is the processor's own x87 unit, at 64-bit
// precision and rounding to nearest (its state at start, kept by the callers).

#include <cmath>
#include <cstdint>
#include <cstring>

#include "extended/extended.hpp"
#include "random_bits.hpp"

namespace extended_cases {

using extended::Extended;

using Random = RandomBits;

// The operations compared. Unary ones ignore their second operand.
enum class Operation {
  Add, Subtract, Multiply, Divide, SquareRoot, Truncate, NearestInteger,
  RoundToInt64, RoundToInt32, TruncateToInt64, ToDouble, FromDouble, FromInt64, Compare
};
inline constexpr Operation kOperations[] = {
    Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide, Operation::SquareRoot,
    Operation::Truncate, Operation::NearestInteger, Operation::RoundToInt64, Operation::RoundToInt32,
    Operation::TruncateToInt64, Operation::ToDouble, Operation::FromDouble, Operation::FromInt64,
    Operation::Compare};

inline const char* name(Operation operation) {
  switch (operation) {
    case Operation::Add: return "add";
    case Operation::Subtract: return "subtract";
    case Operation::Multiply: return "multiply";
    case Operation::Divide: return "divide";
    case Operation::SquareRoot: return "square root";
    case Operation::Truncate: return "truncate";
    case Operation::NearestInteger: return "nearest integer";
    case Operation::RoundToInt64: return "round to int64";
    case Operation::RoundToInt32: return "round to int32";
    case Operation::TruncateToInt64: return "truncate to int64";
    case Operation::ToDouble: return "to double";
    case Operation::FromDouble: return "from double";
    case Operation::FromInt64: return "from int64";
    case Operation::Compare: return "compare";
  }
  return "?";
}

// The kinds of operands, each aimed at one way of going wrong.
enum class Kind {
  AnyBits,      // every encoding the type makes, infinities and NaNs included
  Close,        // exponents within 70 of each other: alignment, carries, cancellation
  Runs,         // significands of long runs of zeros and ones: ties and near-ties
  Cancelling,   // nearly equal magnitudes: subtraction loses most bits
  Edges,        // results near the largest and smallest normal: overflow, underflow
  Subnormal,    // subnormal operands and results
  Ties,         // exact halfway cases of the rounding
  Integers,     // near whole numbers and halves, and the integer ranges' ends
};
inline constexpr Kind kKinds[] = {Kind::AnyBits, Kind::Close,  Kind::Runs, Kind::Cancelling,
                                  Kind::Edges,   Kind::Subnormal, Kind::Ties, Kind::Integers};

inline const char* name(Kind kind) {
  switch (kind) {
    case Kind::AnyBits: return "any bits";
    case Kind::Close: return "close";
    case Kind::Runs: return "runs";
    case Kind::Cancelling: return "cancelling";
    case Kind::Edges: return "edges";
    case Kind::Subnormal: return "subnormal";
    case Kind::Ties: return "ties";
    case Kind::Integers: return "integers";
  }
  return "?";
}

// A value as the x87 would hold it: integer bit set for a nonzero exponent,
// clear for exponent 0 (no unnormals, pseudo-denormals or pseudo-infinities).
inline Extended canonical(std::uint16_t signExponent, std::uint64_t significand) {
  constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
  if ((signExponent & 0x7FFF) == 0) return Extended::fromBits(signExponent, significand & ~kIntegerBit);
  return Extended::fromBits(signExponent, significand | kIntegerBit);
}

// A significand of runs: a start of all zeros or all ones, a few runs flipped.
inline std::uint64_t runs(Random& random) {
  std::uint64_t bits = (random.next() & 1) != 0 ? ~std::uint64_t{0} : 0;
  const int flips = random.between(0, 4);
  for (int i = 0; i < flips; ++i) {
    const int start = random.between(0, 63);
    const int length = random.between(1, 64 - start);
    bits ^= (length == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << length) - 1)) << start;
  }
  return bits;
}

inline std::uint16_t withSign(Random& random, int biased) {
  return static_cast<std::uint16_t>(((random.next() & 1) << 15) | static_cast<unsigned>(biased));
}

inline int clampBiased(int biased) { return biased < 0 ? 0 : biased > 0x7FFE ? 0x7FFE : biased; }

struct Operands {
  Extended a;
  Extended b;
};

// A square root next to a midpoint between two extended numbers: with y = 2r + 1
// of 65 bits, y^2 / 4 = (r + 1/2)^2 is the square of a midpoint. A y whose
// square is c or -c modulo 2^66 for a small c (a square root modulo 2^66,
// lifted bit by bit as Hensel does) makes y^2 / 4 lie within c/4 of a
// multiple of 2^64 (2^63 where y^2 / 4 < 2^127): that multiple is a 64-bit
// significand whose root lies within about c / 2^67 units below or above the
// midpoint, at an exponent of the right parity.
inline Operands nextToMidpointSquare(Random& random) {
  using Wide = unsigned __int128;
  const bool above = (random.next() & 1) != 0;
  // Odd squares are 1 modulo 8, so c is 1 modulo 8 below and 7 above.
  const Wide c = ((random.next() >> random.between(24, 60)) << 3) | (above ? 7 : 1);
  const Wide modulus = Wide{1} << 66;
  const Wide target = above ? modulus - c : c;
  Wide z = 1;
  for (int k = 3; k < 66; ++k) {
    if ((((z * z - target) >> k) & 1) != 0) z += Wide{1} << (k - 1);
  }
  // z, z + 2^65 and their negatives all square to the target: the one
  // between 2^64 and 2^65.
  Wide y = z & ((Wide{1} << 65) - 1);
  if (y < (Wide{1} << 64)) y = (Wide{1} << 65) - y;
  const auto w = static_cast<std::uint64_t>(y - (Wide{1} << 64));
  // y^2 / 4 = 2^126 + w 2^63 + w^2 / 4, cut to whole units.
  const Wide quarter = (Wide{1} << 126) + (Wide{w} << 63) + ((Wide{w} * w) >> 2);
  const int shift = (quarter >> 127) != 0 ? 64 : 63;
  std::uint64_t top = static_cast<std::uint64_t>(quarter >> shift) + (above ? 1 : 0);
  top += static_cast<std::uint64_t>(random.between(-1, 1)) * (random.between(0, 3) == 0 ? 1 : 0);
  // The root's shift is 64 for an even exponent below the significand's 63 places.
  const int biased = 16446 + (shift == 64 ? 0 : 1) + 2 * random.between(-200, 200);
  return {canonical(static_cast<std::uint16_t>(biased), top), Extended{}};
}

// A pair of operands of the kind, for the operation.
inline Operands operands(Kind kind, Operation operation, Random& random) {
  const auto significand = [&] { return (random.next() & 3) == 0 ? runs(random) : random.next(); };
  switch (kind) {
    case Kind::AnyBits: {
      // Mostly finite; one exponent in 64 is the infinities' and NaNs'.
      const auto any = [&] {
        const std::uint64_t r = random.next();
        const int biased = (r & 63) == 0 ? 0x7FFF : static_cast<int>((r >> 8) % 0x7FFF);
        return canonical(static_cast<std::uint16_t>(((r >> 7) & 1) << 15 | biased), significand());
      };
      return {any(), any()};
    }
    case Kind::Close:
    case Kind::Runs: {
      const int ea = random.between(16383 - 300, 16383 + 300);
      const int eb = ea + random.between(-70, 70);
      const auto part = [&] { return kind == Kind::Runs ? runs(random) : random.next(); };
      return {canonical(withSign(random, ea), part()), canonical(withSign(random, eb), part())};
    }
    case Kind::Cancelling: {
      const int ea = random.between(1, 0x7FFE);
      const std::uint64_t sa = significand() | (std::uint64_t{1} << 63);
      std::uint64_t sb = sa + (random.next() >> random.between(20, 63)) - (random.next() >> random.between(20, 63));
      int eb = ea;
      if ((sb >> 63) == 0) {
        sb = sb << 1 | 1;
        eb = ea - 1;
      }
      const std::uint16_t sign = withSign(random, 0);
      // Opposite signs for a sum, equal ones for a difference: either way they cancel.
      const std::uint16_t other = operation == Operation::Add ? sign ^ 0x8000 : sign;
      return {canonical(static_cast<std::uint16_t>(sign | ea), sa),
              canonical(static_cast<std::uint16_t>(other | clampBiased(eb)), sb)};
    }
    case Kind::Edges: {
      // One operand anywhere, the other placed so that the result's exponent
      // lands near the largest or the smallest normal one.
      const int ea = random.between(1, 0x7FFE);
      const int target = (random.next() & 1) != 0 ? 0x7FFE + random.between(-3, 2) : 1 + random.between(-66, 3);
      int eb = ea;
      switch (operation) {
        case Operation::Multiply: eb = target - ea + 16383; break;
        case Operation::Divide: eb = ea - target + 16383; break;
        case Operation::Add:
        case Operation::Subtract: return {canonical(withSign(random, clampBiased(target)), significand()),
                                          canonical(withSign(random, clampBiased(target + random.between(-3, 3))),
                                                    significand())};
        default: return {canonical(withSign(random, clampBiased(target)), significand()), Extended{1}};
      }
      return {canonical(withSign(random, ea), significand()),
              canonical(withSign(random, clampBiased(eb + random.between(-1, 1))), significand())};
    }
    case Kind::Subnormal: {
      const auto tiny = [&] { return canonical(withSign(random, random.between(0, 2)), significand()); };
      const Extended near = canonical(withSign(random, random.between(16383 - 66, 16383 + 66)), significand());
      switch (random.between(0, 2)) {
        case 0: return {tiny(), tiny()};
        case 1: return {tiny(), near};
        default: return {near, tiny()};
      }
    }
    case Kind::Ties: {
      // Few significant bits, so that sums and products fall exactly halfway
      // (or just beside it) more often than not.
      const int ea = random.between(16383 - 200, 16383 + 200);
      const std::uint64_t sa = (random.next() | (std::uint64_t{1} << 63));
      switch (operation) {
        case Operation::Add:
        case Operation::Subtract: {
          const int distance = random.between(63, 66);
          const std::uint64_t low = (std::uint64_t{1} << 63) | ((random.next() & 7) << random.between(0, 60));
          return {canonical(withSign(random, ea), sa),
                  canonical(withSign(random, ea - distance), (random.next() & 1) != 0 ? std::uint64_t{1} << 63 : low)};
        }
        case Operation::Multiply:
        case Operation::Divide: {
          // 33 bits times 32 bits: 64 or 65 bits of product, exactly.
          const std::uint64_t a = (random.next() >> 31) | (std::uint64_t{1} << 32);
          const std::uint64_t b = (random.next() >> 32) | (std::uint64_t{1} << 31) | 1;
          if (operation == Operation::Divide) {
            // An exact quotient of 64 or 65 bits does not fit a dividend, but
            // one that turns subnormal does: b a power of two, a tie at the
            // subnormal rounding.
            return {canonical(withSign(random, random.between(1, 66)), sa), canonical(withSign(random, 16383 + random.between(0, 70)), std::uint64_t{1} << 63)};
          }
          return {canonical(withSign(random, ea), a << 31), canonical(withSign(random, 16383), b << 32)};
        }
        case Operation::SquareRoot: {
          return nextToMidpointSquare(random);
        }
        default: {
          // Halfway between doubles: the 11 bits below a double's last one 10000000000.
          const std::uint64_t half = (sa & ~std::uint64_t{0x7FF}) | 0x400;
          return {canonical(withSign(random, random.between(16383 - 1100, 16383 + 1030)),
                            half + static_cast<std::uint64_t>(random.between(-1, 1))),
                  Extended{}};
        }
      }
    }
    case Kind::Integers: {
      // Whole numbers, halves and their neighbours up to 2^66, the ends of the
      // int32 and int64 ranges above all.
      const int lead = random.between(0, 3) == 0 ? (random.between(0, 1) == 0 ? 31 : 63) + random.between(-1, 1)
                                                 : random.between(0, 66);
      const int fraction = 63 - lead;
      std::uint64_t bits = random.next() | (std::uint64_t{1} << 63);
      if (fraction > 0 && fraction < 64) {
        const std::uint64_t mask = (std::uint64_t{1} << fraction) - 1;
        const std::uint64_t choices[] = {0, std::uint64_t{1} << (fraction - 1), 1, mask,
                                         (std::uint64_t{1} << (fraction - 1)) + 1, (std::uint64_t{1} << (fraction - 1)) - 1};
        bits = (bits & ~mask) | (choices[random.between(0, 5)] & mask);
      }
      if (random.between(0, 7) == 0) bits = std::uint64_t{1} << 63 | (random.next() & 1);
      return {canonical(withSign(random, 16383 + lead), bits), Extended{}};
    }
  }
  return {};
}

// The result of one operation, and the conditions it met: bits of the value
// (or of the integer, or of the comparison's outcome) and the three flags.
struct Outcome {
  std::uint64_t low;
  std::uint16_t high;
  bool invalid;
  bool zeroDivide;
  bool overflow;
  bool operator==(const Outcome&) const = default;
};

inline long double toLong(Extended x) {
  long double value = 0;
  std::memcpy(&value, &x, 10);
  return value;
}

// An extended value's 10 bytes, or a double's or an integer's 8.
template <class T>
Outcome ofValue(const T* bytes, bool invalid, bool zeroDivide, bool overflow) {
  Outcome outcome{0, 0, invalid, zeroDivide, overflow};
  std::memcpy(&outcome.low, bytes, 8);
  if constexpr (sizeof(T) > 8) std::memcpy(&outcome.high, reinterpret_cast<const char*>(bytes) + 8, 2);
  return outcome;
}

// The operation on the x87: the flags cleared before it, read after it; every
// operand passes through memory that the clearing may have changed, so the
// compiler cannot move the work before it.
inline Outcome x87(Operation operation, Extended ea, Extended eb) {
  long double a = toLong(ea);
  long double b = toLong(eb);
  __asm__ volatile("fnclex" : "+m"(a), "+m"(b));
  long double value = 0;
  double narrow = 0;
  std::int64_t whole = 0;
  std::int32_t whole32 = 0;
  enum { Value, Narrow, Whole, Whole32 } kind = Value;
  switch (operation) {
    case Operation::Add: value = a + b; break;
    case Operation::Subtract: value = a - b; break;
    case Operation::Multiply: value = a * b; break;
    case Operation::Divide: value = a / b; break;
    case Operation::SquareRoot: __asm__("fsqrt" : "=t"(value) : "0"(a)); break;
    case Operation::Truncate: {
      const std::uint16_t chop = 0x0F7F;
      const std::uint16_t nearest = 0x037F;
      __asm__("fldcw %2\n\tfrndint\n\tfldcw %3" : "=t"(value) : "0"(a), "m"(chop), "m"(nearest));
      break;
    }
    case Operation::NearestInteger: __asm__("frndint" : "=t"(value) : "0"(a)); break;
    case Operation::RoundToInt64: __asm__("fistpll %0" : "=m"(whole) : "t"(a) : "st"); kind = Whole; break;
    case Operation::RoundToInt32: __asm__("fistpl %0" : "=m"(whole32) : "t"(a) : "st"); kind = Whole32; break;
    case Operation::TruncateToInt64: __asm__("fisttpll %0" : "=m"(whole) : "t"(a) : "st"); kind = Whole; break;
    case Operation::ToDouble: __asm__("fstpl %0" : "=m"(narrow) : "t"(a) : "st"); kind = Narrow; break;
    case Operation::FromDouble: {
      double d = 0;
      std::memcpy(&d, &ea, 8);
      __asm__ volatile("fnclex" : "+m"(d));
      __asm__("fldl %1" : "=t"(value) : "m"(d));
      break;
    }
    case Operation::FromInt64: {
      std::int64_t i = 0;
      std::memcpy(&i, &ea, 8);
      __asm__("fildll %1" : "=t"(value) : "m"(i));
      break;
    }
    case Operation::Compare:
      whole = (a < b ? 1 : 0) | (a == b ? 2 : 0) | (a <= b ? 4 : 0) | (a > b ? 8 : 0) | (a >= b ? 16 : 0) |
              (a != b ? 32 : 0);
      kind = Whole;
      break;
  }
  std::uint16_t status = 0;
  __asm__ volatile("fnstsw %0" : "=m"(status) : "m"(value), "m"(narrow), "m"(whole), "m"(whole32));
  // Comparisons of NaNs raise "invalid" by their own rules, which the type
  // does not model: their flags are not compared.
  if (operation == Operation::Compare) status = 0;
  const bool invalid = (status & 1) != 0;
  const bool zeroDivide = (status & 4) != 0;
  const bool overflow = (status & 8) != 0;
  switch (kind) {
    case Value: return ofValue(&value, invalid, zeroDivide, overflow);
    case Narrow: return ofValue(&narrow, invalid, zeroDivide, overflow);
    case Whole: return ofValue(&whole, invalid, zeroDivide, overflow);
    case Whole32: {
      const std::int64_t widened = whole32;
      return ofValue(&widened, invalid, zeroDivide, overflow);
    }
  }
  return {};
}

inline bool isSignalling(Extended x) { return extended::isNaN(x) && (x.significand() >> 62 & 1) == 0; }

// The same operation with the type, and the conditions read off its result as
// the computation reads them: invalid is a NaN from operands that are not
// (or a signalling operand, which the x87 flags too), or the indefinite
// integer from a value that does not round to it; division by zero an
// infinity from a finite dividend over zero; overflow an infinity from finite
// operands otherwise.
inline Outcome soft(Operation operation, Extended a, Extended b) {
  using namespace extended;
  const bool signalling = isSignalling(a) || (isSignalling(b) && operation <= Operation::Divide);
  const auto value = [&](Extended result) {
    const bool fromNumbers = !isNaN(a) && (operation > Operation::Divide || !isNaN(b));
    const bool invalid = signalling || (isNaN(result) && fromNumbers);
    const bool zeroDivide = operation == Operation::Divide && isFinite(a) && a.significand() != 0 &&
                            isFinite(b) && b.significand() == 0;
    const bool finiteOperands = isFinite(a) && (operation > Operation::Divide || isFinite(b));
    const bool overflow = isInf(result) && finiteOperands && !zeroDivide;
    return ofValue(&result, invalid, zeroDivide, overflow);
  };
  const auto whole = [&](std::int64_t result, std::int64_t indefinite, Extended rounded) {
    const bool invalid = result == indefinite && !(isFinite(rounded) && rounded == Extended{indefinite});
    return ofValue(&result, invalid, false, false);
  };
  switch (operation) {
    case Operation::Add: return value(a + b);
    case Operation::Subtract: return value(a - b);
    case Operation::Multiply: return value(a * b);
    case Operation::Divide: return value(a / b);
    case Operation::SquareRoot: return value(squareRoot(a));
    case Operation::Truncate: return value(truncate(a));
    case Operation::NearestInteger: return value(nearestInteger(a));
    case Operation::RoundToInt64: return whole(roundToInt64(a), INT64_MIN, nearestInteger(a));
    case Operation::RoundToInt32: return whole(roundToInt32(a), INT32_MIN, nearestInteger(a));
    case Operation::TruncateToInt64: return whole(truncateToInt64(a), INT64_MIN, truncate(a));
    case Operation::ToDouble: {
      const double narrow = static_cast<double>(a);
      const bool overflow = isFinite(a) && std::isinf(narrow);
      return ofValue(&narrow, isSignalling(a), false, overflow);
    }
    case Operation::FromDouble: {
      double d = 0;
      std::memcpy(&d, &a, 8);
      const std::uint64_t bits = a.significand();
      const bool signallingDouble = (bits & 0x7FF0000000000000) == 0x7FF0000000000000 &&
                                    (bits & 0xFFFFFFFFFFFFF) != 0 && (bits & 0x8000000000000) == 0;
      const Extended result{d};
      return ofValue(&result, signallingDouble, false, false);
    }
    case Operation::FromInt64: {
      std::int64_t i = 0;
      std::memcpy(&i, &a, 8);
      const Extended result{i};
      return ofValue(&result, false, false, false);
    }
    case Operation::Compare: {
      const std::int64_t bits = (a < b ? 1 : 0) | (a == b ? 2 : 0) | (a <= b ? 4 : 0) | (a > b ? 8 : 0) |
                                (a >= b ? 16 : 0) | (a != b ? 32 : 0);
      return ofValue(&bits, false, false, false);
    }
  }
  return {};
}

}  // namespace extended_cases
