// The lanes the portable sine and cosine leave: |x| > 2^20, infinities, NaN.
// MPFR rounds correctly, where a careful reduction of our own would be one
// more piece to prove, for arguments the picture meets only with an absurd
// phase step.

#include <mpfr.h>

#include "field/internal/sine_cosine.hpp"

namespace field::internal {

void sineCosineFallback(double x, double& sine, double& cosine) {
  mpfr_t a, s, c;
  mpfr_inits2(53, a, s, c, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(a, x, MPFR_RNDN);
  mpfr_sin_cos(s, c, a, MPFR_RNDN);
  sine = mpfr_get_d(s, MPFR_RNDN);
  cosine = mpfr_get_d(c, MPFR_RNDN);
  mpfr_clears(a, s, c, static_cast<mpfr_ptr>(nullptr));
}

}  // namespace field::internal
