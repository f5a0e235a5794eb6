#pragma once

// std::to_chars for double where the C++ library has none (emscripten's libc++
// declares it deleted-by-omission): forced into every source of the web build
// (cmake/Web.cmake), so the tables and readouts keep their code and their
// exact texts. The same texts as libstdc++ gives:
//
//   to_chars(b, e, 0.1)                          -> "0.1"
//   to_chars(b, e, 1e20)                         -> "1e+20"   (shorter than the fixed form)
//   to_chars(b, e, 1e-4)                         -> "1e-04"
//   to_chars(b, e, 123456.0)                     -> "123456"  (a tie goes to the fixed form)
//   to_chars(b, e, 1e20, chars_format::fixed)    -> "100000000000000000000"
//   to_chars(b, e, 1e23, chars_format::fixed)    -> "99999999999999991611392" (whole: exact)
//   to_chars(b, e, 0.5, chars_format::scientific, 3) -> "5.000e-01"
//   to_chars(b, e, 0.5, chars_format::general, 3)    -> "0.5"
//   to_chars(b, e, -0.0)                         -> "-0"
//
// The shortest digits are found by reading back: the first count of
// significant digits whose correctly rounded decimal (printf, exact in musl)
// strtod turns into the same double, or whose neighbour does where the
// double's rounding interval is lopsided (at a power of two).

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace kreiswellen_charconv {

// The shortest significant digits of finite v > 0 and the decimal exponent
// of the first: v reads back from 0.DIGITS * 10^(exponent + 1).
inline void shortestDigits(double v, std::string& digits, int& exponent) {
  char buffer[64];
  for (int count = 1; count <= 17; ++count) {
    std::snprintf(buffer, sizeof buffer, "%.*e", count - 1, v);
    if (std::strtod(buffer, nullptr) == v) {
      const char* e = std::strchr(buffer, 'e');
      digits.assign(1, buffer[0]);
      for (const char* p = buffer + 2; p < e; ++p) digits.push_back(*p);
      if (count == 1) digits.resize(1);
      exponent = std::atoi(e + 1);
      break;
    }
    // The nearest digits missed; one step towards v may not.
    const char* e = std::strchr(buffer, 'e');
    std::string mantissa(1, buffer[0]);
    for (const char* p = buffer + 2; p < e; ++p) mantissa.push_back(*p);
    const int exp10 = std::atoi(e + 1);
    const long long m = std::atoll(mantissa.c_str());
    bool found = false;
    for (const long long other : {m - 1, m + 1}) {
      const std::string text = std::to_string(other);
      if (static_cast<int>(text.size()) != count) continue;
      const std::string trial = text + "e" + std::to_string(exp10 - (count - 1));
      if (std::strtod(trial.c_str(), nullptr) == v) {
        digits = text;
        exponent = exp10;
        found = true;
        break;
      }
    }
    if (found) break;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

inline std::string scientificText(const std::string& digits, int exponent) {
  std::string text(1, digits[0]);
  if (digits.size() > 1) text += "." + digits.substr(1);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
  return text + buffer;
}

inline std::string fixedText(const std::string& digits, int exponent) {
  const int count = static_cast<int>(digits.size());
  if (exponent < 0) return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  if (exponent + 1 >= count) return digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
  return digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
         digits.substr(static_cast<std::size_t>(exponent + 1));
}

inline std::to_chars_result put(char* first, char* last, const std::string& text) {
  if (static_cast<std::size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc{}};
}

// inf, nan and zero as libstdc++ writes them; empty for any other value.
inline std::string specialText(double v) {
  const std::string sign = std::signbit(v) ? "-" : "";
  if (std::isinf(v)) return sign + "inf";
  if (std::isnan(v)) return sign + "nan";
  if (v == 0) return sign + "0";
  return {};
}

inline std::to_chars_result printed(char* first, char* last, double v, const char* format, int precision) {
  const int size = std::snprintf(nullptr, 0, format, precision, v);
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, precision, v);
  text.resize(static_cast<std::size_t>(size));
  return put(first, last, text);
}

// 0: shortest of both forms; 1: fixed; 2: scientific.
inline std::to_chars_result shortest(char* first, char* last, double v, int form) {
  std::string special = specialText(v);
  if (!special.empty()) {
    if (form == 2 && v == 0) special += "e+00";
    return put(first, last, special);
  }
  std::string digits;
  int exponent = 0;
  shortestDigits(std::fabs(v), digits, exponent);
  const std::string sign = v < 0 ? "-" : "";
  // A whole number in fixed notation shows all its digits, exactly, as
  // libstdc++ does (1e23 is 99999999999999991611392), not the shortest
  // digits padded with zeros.
  std::string fixed = fixedText(digits, exponent);
  if (exponent + 1 >= static_cast<int>(digits.size())) {
    char buffer[400];
    fixed.assign(buffer, static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(v))));
  }
  const std::string scientific = scientificText(digits, exponent);
  if (form == 1) return put(first, last, sign + fixed);
  if (form == 2) return put(first, last, sign + scientific);
  return put(first, last, sign + (scientific.size() < fixed.size() ? scientific : fixed));
}

}  // namespace kreiswellen_charconv

namespace std {

inline to_chars_result to_chars(char* first, char* last, double value) {
  return kreiswellen_charconv::shortest(first, last, value, 0);
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  return kreiswellen_charconv::shortest(first, last, value, format == chars_format::fixed ? 1 : 2);
}

inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
  // With a precision the forms are printf's, and so are their roundings.
  const char* const printfFormat = format == chars_format::fixed        ? "%.*f"
                                   : format == chars_format::scientific ? "%.*e"
                                                                        : "%.*g";
  return kreiswellen_charconv::printed(first, last, value, printfFormat, precision);
}

}  // namespace std
