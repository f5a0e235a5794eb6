#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "numbertext/numbertext.hpp"
#include "numbertext/utf8.hpp"

namespace numbertext {

namespace {

constexpr int kReadoutDigits = 6;
// Plain notation for 10^-4 <= |value| < 10^6: beyond, a count of zeros is
// harder to read than a power of ten.
constexpr int kLowestPlainExponent = -4;
constexpr int kHighestPlainExponent = 5;

std::string_view nonFinite(double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

std::string superscript(int exponent) {
  static constexpr std::string_view kDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string text = exponent < 0 ? "⁻" : "";
  for (const char digit : std::to_string(std::abs(exponent))) text += kDigits[digit - '0'];
  return text;
}

}  // namespace

std::string readoutNumber(double value, char32_t separator) {
  if (!std::isfinite(value)) return std::string(nonFinite(value));
  if (value == 0) return "0";
  char buffer[32];
  // to_chars rounds the exact binary value correctly and reads no locale.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::scientific,
                                    kReadoutDigits - 1);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  // text is "d.ddddde[+-]xx"
  std::string digits = std::string(1, text[0]) + std::string(text.substr(2, kReadoutDigits - 1));
  int exponent = 0;
  const std::string_view exponentText = text.substr(text.find('e') + 1);
  std::from_chars(exponentText.data() + (exponentText[0] == '+' ? 1 : 0), exponentText.data() + exponentText.size(),
                  exponent);
  digits.erase(digits.find_last_not_of('0') + 1);

  const std::string point = utf8::encode(separator);
  std::string shown = value < 0 ? "-" : "";
  if (exponent >= kLowestPlainExponent && exponent <= kHighestPlainExponent) {
    if (exponent < 0) {
      shown += "0" + point + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
      const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
      if (digits.size() <= whole) {
        shown += digits + std::string(whole - digits.size(), '0');
      } else {
        shown += digits.substr(0, whole) + point + digits.substr(whole);
      }
    }
    return shown;
  }
  shown += digits.substr(0, 1);
  if (digits.size() > 1) shown += point + digits.substr(1);
  return shown + "·10" + superscript(exponent);
}

std::string fixedNumber(double value, int decimals, char32_t separator) {
  if (!std::isfinite(value)) return std::string(nonFinite(value));
  decimals = std::clamp(decimals, 0, 17);
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, result.ptr);
  if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  const std::size_t point = text.find('.');
  if (point != std::string::npos) text.replace(point, 1, utf8::encode(separator));
  return text;
}

}  // namespace numbertext
