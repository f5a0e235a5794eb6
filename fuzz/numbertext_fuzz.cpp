// Drives the number texts with random bytes: the three conversions must never
// crash, must fail only with their conversion error quoting the text, must
// leave the floating-point state as they found it, and a displayed value must
// read back to within one unit of its 15th digit.
//
// Input layout: byte 0 picks the separator (the low two bits: ',', '.', U+066B,
// or the next four bytes as any char32_t); then ten bytes of an extended value
// for the display; the rest is the text for both readers.

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "exact/fpu.hpp"
#include "numbertext/numbertext.hpp"
#include "platform/exceptions.hpp"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

// The flags and control word must be exactly as before each call.
void checkUntouchedEnvironment() {
  check(std::fetestexcept(FE_ALL_EXCEPT) == 0);
  check(exact::fpu::controlWord() == exact::fpu::kExtendedControlWord);
}

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  char32_t separator() {
    const std::uint8_t selector = take();
    switch (selector & 3) {
      case 0:
        return U',';
      case 1:
        return U'.';
      case 2:
        return U'\u066B';
      default: {
        char32_t raw = 0;
        for (int i = 0; i < 4; ++i) raw = (raw << 8) | take();
        return raw;
      }
    }
  }

  // Any bit pattern of the format's valid encodings: the explicit integer bit
  // follows the exponent, as every value the hardware produces has it.
  long double value() {
    unsigned char bytes[16] = {};
    for (int i = 0; i < 10; ++i) bytes[i] = take();
    const bool zeroExponent = bytes[8] == 0 && (bytes[9] & 0x7F) == 0;
    bytes[7] = zeroExponent ? (bytes[7] & 0x7F) : (bytes[7] | 0x80);
    long double result;
    std::memcpy(&result, bytes, sizeof result);
    return result;
  }

  std::string_view rest() const {
    return {reinterpret_cast<const char*>(data_ + pos_), size_ - pos_};
  }

 private:
  std::uint8_t take() { return pos_ < size_ ? data_[pos_++] : 0; }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

template <typename Call>
void expectConversionOrError(std::string_view text, const char* kind, Call call) {
  try {
    call();
  } catch (const platform::EConvertError& error) {
    if (text.find('\0') == std::string_view::npos) {
      check(error.what() == "'" + std::string(text) + "' ist kein gültiger " + kind);
    }
  }
  checkUntouchedEnvironment();
}

// Separators that cannot be mistaken for another part of a number text.
bool separatorReadsBack(char32_t separator) {
  return !(separator >= U'0' && separator <= U'9') && separator != U'+' && separator != U'-' &&
         separator != U'E' && separator != U'e';
}

// 10^(k - 14) for the decimal exponent k of |v|: one unit of the 15th digit.
long double unitOfFifteenthDigit(long double v) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v),
                                     std::chars_format::scientific, 0);
  const char* exponent = std::strchr(buffer, 'e') + 1;
  if (*exponent == '+') ++exponent;
  int k = 0;
  std::from_chars(exponent, written.ptr, k);
  return std::pow(10.0L, static_cast<long double>(k - 14));
}

void checkReadsBack(long double v, char32_t separator) {
  const std::string shown = numbertext::formatNumber(v, separator);
  long double back = 0;
  try {
    back = numbertext::parseDecimal(shown, separator);
  } catch (const platform::EConvertError&) {
    std::abort();
  }
  checkUntouchedEnvironment();
  const long double error = std::fabs(back - v);
  check(error <= unitOfFifteenthDigit(v) ||
        error <= 4 * std::numeric_limits<long double>::denorm_min());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const exact::fpu::ScopedEnvironment environment;
  Input input(data, size);
  const char32_t separator = input.separator();
  const long double value = input.value();
  const std::string_view text = input.rest();

  std::feclearexcept(FE_ALL_EXCEPT);
  expectConversionOrError(text, "Integerwert", [&] { numbertext::parseInteger(text); });
  expectConversionOrError(text, "Gleitkommawert",
                          [&] { numbertext::parseDecimal(text, separator); });
  numbertext::formatNumber(value, separator);
  checkUntouchedEnvironment();
  if (std::isfinite(value) && separatorReadsBack(separator)) {
    checkReadsBack(value, separator);
  }

  std::int32_t whole = 0;
  std::memcpy(&whole, &value, sizeof whole);
  check(numbertext::parseInteger(std::to_string(whole)) == whole);
  return 0;
}
