#include <charconv>
#include <cmath>
#include <string>

#include "exact/fpu.hpp"
#include "numbertext/numbertext.hpp"
#include "numbertext/utf8.hpp"

namespace numbertext {
namespace {

constexpr int kRoundedDigits = 18;
constexpr int kShownDigits = 15;

// Plain notation covers 10^-4 <= |value| < 10^15, with the value written as
// 0.d1d2... x 10^E.
constexpr int kLowestPlainE = -3;
constexpr int kHighestPlainE = 15;

// The significant digits d1d2... (no trailing zeros) and E of |value| as 0.d1d2... x 10^E.
struct DecimalDigits {
  std::string digits;
  int exponent;
};

// Two roundings on purpose: first exactly to 18 digits, ties to even, then to
// 15 by the 16th digit alone. So ...345|4999 becomes ...345|500 and then
// ...346, where a single correct rounding would keep ...345.
DecimalDigits roundedDigits(exact::fpu::Extended magnitude) {
  // Exact and locale-free, unlike printf under the window's locale.
  const std::string scientific = exact::fpu::toScientific(magnitude, kRoundedDigits);
  const std::string_view text(scientific);
  // text is "d.ddddddddddddddddde[+-]x..."
  std::string digits;
  digits += text[0];
  digits += text.substr(2, kRoundedDigits - 1);
  int scientificExponent = 0;
  const std::size_t e = text.find('e');
  const char* exponentBegin = text.data() + e + 1;
  if (*exponentBegin == '+') ++exponentBegin;
  std::from_chars(exponentBegin, text.data() + text.size(), scientificExponent);

  DecimalDigits rounded{digits.substr(0, kShownDigits), scientificExponent + 1};
  if (digits[kShownDigits] >= '5') {
    int i = kShownDigits - 1;
    while (i >= 0 && rounded.digits[i] == '9') rounded.digits[i--] = '0';
    if (i >= 0) {
      ++rounded.digits[i];
    } else {
      rounded.digits.insert(rounded.digits.begin(), '1');
      ++rounded.exponent;
    }
  }
  rounded.digits.erase(rounded.digits.find_last_not_of('0') + 1);
  return rounded;
}

std::string plain(const DecimalDigits& number, const std::string& separator) {
  const int count = static_cast<int>(number.digits.size());
  if (number.exponent <= 0) {
    return "0" + separator + std::string(static_cast<std::size_t>(-number.exponent), '0') +
           number.digits;
  }
  if (number.exponent >= count) {
    return number.digits + std::string(static_cast<std::size_t>(number.exponent - count), '0');
  }
  const auto whole = static_cast<std::size_t>(number.exponent);
  return number.digits.substr(0, whole) + separator + number.digits.substr(whole);
}

std::string scientific(const DecimalDigits& number, const std::string& separator) {
  std::string text(1, number.digits[0]);
  if (number.digits.size() > 1) text += separator + number.digits.substr(1);
  return text + "E" + std::to_string(number.exponent - 1);
}

}  // namespace

std::string formatNumber(exact::fpu::Extended value, char32_t separator) {
  // Comparing a signalling NaN and the conversion's inexact results raise
  // flags that must not show in the caller's state.
  const exact::fpu::ScopedEnvironment environment;
  if (exact::fpu::isNaN(value)) return "NAN";
  if (exact::fpu::isInf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";

  const DecimalDigits number = roundedDigits(exact::fpu::abs(value));
  const std::string sep = utf8::encode(separator);
  const std::string sign = value < 0 ? "-" : "";
  if (number.exponent >= kLowestPlainE && number.exponent <= kHighestPlainE) {
    return sign + plain(number, sep);
  }
  return sign + scientific(number, sep);
}

}  // namespace numbertext
