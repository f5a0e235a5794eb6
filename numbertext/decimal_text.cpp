#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "exact/fpu.hpp"
#include "numbertext/numbertext.hpp"
#include "numbertext/powers_of_ten.hpp"
#include "numbertext/utf8.hpp"
#include "platform/exceptions.hpp"

namespace numbertext {
namespace {

namespace fpu = exact::fpu;
using fpu::Extended;

// The exponent reader stops taking digits once the exponent reaches this.
constexpr int kExponentStop = 500;
// From this many decimal places downwards every value reads as zero.
constexpr std::int64_t kVanishingExponent = 5120;

[[noreturn]] void fail(std::string_view text) {
  throw platform::EConvertError("'" + std::string(text) + "' ist kein gültiger Gleitkommawert");
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the text from left to right; every arithmetic step below is one
// extended-precision operation, rounded on its own. That sequence of roundings,
// not the correctly rounded value, defines the number a text stands for, so
// "0,25" is 25 / 100 and every input gives the curve bit for bit.
class DecimalReader {
 public:
  DecimalReader(std::string_view text, char32_t separator)
      : text_(text), separator_(utf8::encode(separator)) {}

  Extended read() {
    skipBlanks();
    const bool negative = at('-');
    if (at('+') || at('-')) ++pos_;

    const bool hasWhole = accumulateDigits();
    bool hasSeparator = false;
    std::int64_t fractionDigits = 0;
    if (text_.substr(pos_).starts_with(separator_)) {
      hasSeparator = true;
      pos_ += separator_.size();
      const std::size_t fractionStart = pos_;
      accumulateDigits();
      fractionDigits = static_cast<std::int64_t>(pos_ - fractionStart);
    }
    if (!hasWhole && !hasSeparator) fail(text_);

    const std::int64_t exponent = readExponent();
    skipBlanks();
    if (pos_ != text_.size()) fail(text_);

    scale(exponent - fractionDigits);
    return negative ? -value_ : value_;
  }

 private:
  bool at(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

  void skipBlanks() {
    while (at(' ')) ++pos_;
  }

  bool accumulateDigits() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && isDigit(text_[pos_])) {
      value_ = value_ * 10;
      value_ = value_ + static_cast<Extended>(text_[pos_] - '0');
      checkFinite();
      ++pos_;
    }
    return pos_ != start;
  }

  std::int64_t readExponent() {
    if (!at('E') && !at('e')) return 0;
    ++pos_;
    const bool negative = at('-');
    if (at('+') || at('-')) ++pos_;
    std::int64_t exponent = 0;
    while (pos_ < text_.size() && isDigit(text_[pos_])) {
      if (exponent >= kExponentStop) fail(text_);
      exponent = exponent * 10 + (text_[pos_] - '0');
      ++pos_;
    }
    return negative ? -exponent : exponent;
  }

  void scale(std::int64_t n) {
    if (n == 0) return;
    const std::int64_t magnitude = n < 0 ? -n : n;
    if (n < 0 && magnitude >= kVanishingExponent) {
      value_ = 0;
      return;
    }
    const auto m = static_cast<std::uint64_t>(magnitude);
    applyFactor(powers::smallPowerOfTen(static_cast<unsigned>(m % 32)), n > 0);
    applyFactor(powers::mediumPowerOfTen(static_cast<unsigned>((m / 32) % 16)), n > 0);
    applyFactor(powers::largePowerOfTen(static_cast<unsigned>(m / 512)), n > 0);
  }

  void applyFactor(Extended factor, bool multiply) {
    if (factor == 1) return;
    value_ = multiply ? value_ * factor : value_ / factor;
    checkFinite();
  }

  void checkFinite() const {
    if (fpu::isInf(value_)) fail(text_);
  }

  std::string_view text_;
  std::string separator_;
  std::size_t pos_ = 0;
  Extended value_ = 0;
};

}  // namespace

exact::fpu::Extended parseDecimal(std::string_view text, char32_t separator) {
  // Overflow, underflow and inexact results are handled here (or are no
  // errors), so the caller's floating-point state must not see them.
  const exact::fpu::ScopedEnvironment environment;
  return DecimalReader(text, separator).read();
}

}  // namespace numbertext
