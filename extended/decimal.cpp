// Decimal texts to and from the extended format, by MPFR at the format's 64
// bits: reading rounds once, to nearest with the format's subnormals, and
// writing gives correctly rounded digits, as g++ and glibc do for long double.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "extended/extended.hpp"

#define MPFR_USE_INTMAX_T 1
#include <mpfr.h>

namespace extended {

namespace {

constexpr int kDigits = 64;

// MPFR's exponents count 0.1b * 2^e: the extended format's largest finite
// value lies below 2^16384, its smallest subnormal is 2^-16445 = 0.1b * 2^-16444.
constexpr mpfr_exp_t kMaximumExponent = 16384;
constexpr mpfr_exp_t kMinimumExponent = -16444;

// An MPFR number of 64 bits, freed on every path.
class Number {
 public:
  Number() { mpfr_init2(value_, kDigits); }
  ~Number() { mpfr_clear(value_); }
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

// The exponent range of the extended format for one conversion; MPFR keeps
// it per thread.
class ExtendedRange {
 public:
  ExtendedRange() : savedMin_(mpfr_get_emin()), savedMax_(mpfr_get_emax()) {
    mpfr_set_emin(kMinimumExponent);
    mpfr_set_emax(kMaximumExponent);
  }
  ~ExtendedRange() {
    mpfr_set_emin(savedMin_);
    mpfr_set_emax(savedMax_);
  }
  ExtendedRange(const ExtendedRange&) = delete;
  ExtendedRange& operator=(const ExtendedRange&) = delete;

 private:
  mpfr_exp_t savedMin_;
  mpfr_exp_t savedMax_;
};

}  // namespace

Extended Extended::fromDecimal(std::string_view text) {
  const std::string terminated(text);
  Number number;
  char* end = nullptr;
  {
    const ExtendedRange range;
    const int ternary = mpfr_strtofr(number.get(), terminated.c_str(), &end, 0, MPFR_RNDN);
    mpfr_subnormalize(number.get(), ternary, MPFR_RNDN);
  }
  if (end == terminated.c_str() || *end != '\0' || mpfr_nan_p(number.get())) return defaultNaN();
  const bool negative = mpfr_signbit(number.get()) != 0;
  if (mpfr_inf_p(number.get())) return negative ? -infinity() : infinity();
  if (mpfr_zero_p(number.get())) return negative ? -Extended{0} : Extended{0};
  // number = 0.1b... * 2^e exactly, so number * 2^(64 - e) is a 64-bit whole number.
  const mpfr_exp_t e = mpfr_get_exp(number.get());
  mpfr_abs(number.get(), number.get(), MPFR_RNDN);
  mpfr_mul_2si(number.get(), number.get(), kDigits - e, MPFR_RNDN);
  const std::uint64_t significand = mpfr_get_uj(number.get(), MPFR_RNDN);
  // significand * 2^(e - 64), rebuilt by exact operations: the significand
  // is exact, and the power of two is split so that no factor leaves the range.
  Extended value{significand};
  const auto scale = [](int power) {
    return fromBits(static_cast<std::uint16_t>(16383 + power), 0x8000000000000000);
  };
  int power = static_cast<int>(e - kDigits);
  while (power > 16000) {
    value = value * scale(16000);
    power -= 16000;
  }
  while (power < -16000) {
    value = value * scale(-16000);
    power += 16000;
  }
  value = value * scale(power);
  return negative ? -value : value;
}

std::string toScientific(Extended x, int digits) {
  if (isNaN(x)) return "nan";
  const std::string sign = signBit(x) ? "-" : "";
  if (isInf(x)) return sign + "inf";
  std::string mantissa;
  long exponent = 0;
  if (x.significand() == 0) {
    mantissa.assign(static_cast<std::size_t>(digits), '0');
  } else {
    Number number;
    const int biased = x.signExponent() & 0x7FFF;
    mpfr_set_uj_2exp(number.get(), x.significand(), (biased == 0 ? 1 : biased) - 16383 - 63, MPFR_RNDN);
    mpfr_exp_t e = 0;
    char* text = mpfr_get_str(nullptr, &e, 10, static_cast<std::size_t>(digits), number.get(), MPFR_RNDN);
    mantissa = text;
    mpfr_free_str(text);
    exponent = e - 1;
  }
  std::string result = sign;
  result.push_back(mantissa[0]);
  if (digits > 1) {
    result.push_back('.');
    result.append(mantissa, 1);
  }
  result.append(exponent < 0 ? "e-" : "e+");
  const std::string power = std::to_string(exponent < 0 ? -exponent : exponent);
  if (power.size() < 2) result.push_back('0');
  result.append(power);
  return result;
}

}  // namespace extended
