// The extended format in software (extended::Extended): its decimal digits
// and its way into and out of MPFR are the type's own.

#include <string>

#include "exact/extended_format.hpp"
#include "exact/internal/extended_mpfr.hpp"
#include "extended/mpfr.hpp"

namespace exact::fpu {

std::string toScientific(Extended x, int digits) { return extended::toScientific(x, digits); }

void internal::setMpfr(mpfr_ptr target, Extended x) { extended::toMpfr(target, x); }

Extended internal::fromMpfr(mpfr_srcptr value) { return extended::fromMpfr(value); }

}  // namespace exact::fpu
