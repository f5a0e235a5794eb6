/*
 * Turns a whole text into a 32-bit integer or throws EConvertError quoting the full text. After
 * blanks and a sign, the prefix decides the path: hexadecimal digits fill a bit pattern, while
 * decimal digits are held against a limit that depends on the sign.
 */
#include <cstdint>
#include <string>
#include <string_view>

#include "numbertext/numbertext.hpp"
#include "platform/exceptions.hpp"

namespace numbertext {
namespace {

[[noreturn]] void fail(std::string_view text) {
  throw platform::EConvertError("'" + std::string(text) + "' ist kein gültiger Integerwert");
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Length of the hexadecimal prefix at the start of rest, 0 when there is none.
std::size_t hexPrefixLength(std::string_view rest) {
  if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) return 1;
  if (rest.starts_with("0x") || rest.starts_with("0X")) return 2;
  return 0;
}

}  // namespace

std::int32_t parseInteger(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;

  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }

  const std::string_view rest = text.substr(pos);
  const std::size_t prefix = hexPrefixLength(rest);
  if (prefix != 0) {
    const std::string_view digits = rest.substr(prefix);
    if (digits.empty()) fail(text);
    // Hexadecimal is a bit pattern: the ninth significant digit would not fit
    // 32 bits, leading zeros do not count.
    std::uint32_t pattern = 0;
    int significant = 0;
    for (const char c : digits) {
      const int digit = hexDigitValue(c);
      if (digit < 0) fail(text);
      if (pattern != 0 || digit != 0) ++significant;
      if (significant > 8) fail(text);
      pattern = (pattern << 4) | static_cast<std::uint32_t>(digit);
    }
    // Negates modulo 2^32: "-$10" gives 0xFFFFFFF0, which is -16, and "-$FFFFFFFF" gives 1.
    if (negative) pattern = 0u - pattern;
    return static_cast<std::int32_t>(pattern);
  }

  if (rest.empty()) fail(text);
  // The negative range reaches one further, so "-2147483648" passes and "2147483648" fails.
  const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
  std::uint64_t magnitude = 0;
  for (const char c : rest) {
    if (!isDigit(c)) fail(text);
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    // Checking after each digit keeps magnitude within the limit before the next multiplication,
    // so even a very long text cannot overflow 64 bits.
    if (magnitude > limit) fail(text);
  }
  // Negated as unsigned because 2147483648 has no positive int32 counterpart; 0 - 0x80000000 stays
  // 0x80000000, the pattern of -2147483648.
  return negative ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(magnitude))
                  : static_cast<std::int32_t>(magnitude);
}

}  // namespace numbertext
