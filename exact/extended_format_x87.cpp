// The extended format as the x87's long double: what the compiler and the C
// library already do for it.

#include <mpfr.h>

#include <charconv>
#include <string>

#include "exact/extended_format.hpp"
#include "exact/internal/extended_mpfr.hpp"

namespace exact::fpu {

std::string toScientific(Extended x, int digits) {
  char buffer[64];
  // to_chars is exact and locale-free, unlike printf under the window's locale.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific, digits - 1);
  return std::string(buffer, result.ptr);
}

void internal::setMpfr(mpfr_ptr target, Extended x) { mpfr_set_ld(target, x, MPFR_RNDN); }

Extended internal::fromMpfr(mpfr_srcptr value) { return mpfr_get_ld(value, MPFR_RNDN); }

}  // namespace exact::fpu
