// Decimal texts to and from the extended format, and the way into and out of
// MPFR that they take: reading rounds once, to nearest with the format's
// subnormals, and writing gives correctly rounded digits, as g++ and glibc do
// for long double.

#include <cstdint>
#include <string>
#include <string_view>

#include "extended/extended.hpp"
#include "extended/mpfr.hpp"

namespace extended {

namespace {

constexpr mpfr_prec_t kDigits = 64;

// MPFR's exponents count 0.1b * 2^e: the extended format's largest finite
// value lies below 2^16384, its smallest subnormal is 2^-16445 = 0.1b * 2^-16444.
constexpr mpfr_exp_t kMaximumExponent = 16384;
constexpr mpfr_exp_t kMinimumExponent = -16444;

// An MPFR number, freed on every path.
class Number {
 public:
  explicit Number(mpfr_prec_t digits = kDigits) { mpfr_init2(value_, digits); }
  ~Number() { mpfr_clear(value_); }
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

// The exponent range of the extended format for one rounding; MPFR keeps it
// per thread.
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

// A number of 64 bits already rounded into the format's range, as it is.
Extended exactly(mpfr_ptr number) {
  if (mpfr_nan_p(number)) return Extended::defaultNaN();
  const bool negative = mpfr_signbit(number) != 0;
  if (mpfr_inf_p(number)) return negative ? -Extended::infinity() : Extended::infinity();
  if (mpfr_zero_p(number)) return negative ? -Extended{0} : Extended{0};
  // number = 0.1b... * 2^e, so |number| * 2^(64 - e) is a 64-bit whole number.
  const mpfr_exp_t e = mpfr_get_exp(number);
  mpfr_abs(number, number, MPFR_RNDN);
  mpfr_mul_2si(number, number, kDigits - e, MPFR_RNDN);
  const Extended value = scaleByPowerOfTwo(Extended{mpfr_get_uj(number, MPFR_RNDN)}, static_cast<int>(e - kDigits));
  return negative ? -value : value;
}

}  // namespace

void toMpfr(mpfr_ptr target, Extended x) {
  if (isNaN(x)) {
    mpfr_set_nan(target);
    return;
  }
  const int sign = signBit(x) ? -1 : 1;
  if (isInf(x) || x.significand() == 0) {
    isInf(x) ? mpfr_set_inf(target, sign) : mpfr_set_zero(target, sign);
    return;
  }
  // significand * 2^(exponent - 16383 - 63), the exponent of a subnormal read as 1.
  const int biased = x.signExponent() & 0x7FFF;
  mpfr_set_uj_2exp(target, x.significand(), (biased == 0 ? 1 : biased) - 16383 - 63, MPFR_RNDN);
  if (sign < 0) mpfr_neg(target, target, MPFR_RNDN);
}

Extended fromMpfr(mpfr_srcptr value) {
  Number number;
  {
    const ExtendedRange range;
    const int ternary = mpfr_set(number.get(), value, MPFR_RNDN);
    mpfr_subnormalize(number.get(), ternary, MPFR_RNDN);
  }
  return exactly(number.get());
}

Extended Extended::fromDecimal(std::string_view text) {
  const std::string terminated(text);
  Number number;
  char* end = nullptr;
  {
    const ExtendedRange range;
    const int ternary = mpfr_strtofr(number.get(), terminated.c_str(), &end, 0, MPFR_RNDN);
    mpfr_subnormalize(number.get(), ternary, MPFR_RNDN);
  }
  if (end == terminated.c_str() || *end != '\0') return defaultNaN();
  return exactly(number.get());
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
    toMpfr(number.get(), abs(x));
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
