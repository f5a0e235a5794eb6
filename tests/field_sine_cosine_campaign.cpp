// The long run of the portable kernels' sine and cosine, started by hand:
//
//   nice -n 10 build/release/tests/field_sine_cosine_campaign COUNT SEED
//
// COUNT arguments uniform in each of [0, 6.3) (the field's phases), [0, 20)
// (phases with a slit's turn) and [0, 2^20) (the reduction's reach). Prints
// per range the largest error of sine and cosine in ulps of the true value
// (MPFR at 200 bits) and where it occurs, and counts the results of the four
// lanes (where the processor has AVX2) that differ from those of the two in
// any bit. Exit status 1 when an error reaches 1 ulp or a bit differs.
//
// Measured (2097152 arguments per range, seed 1): sine / cosine 0.777 / 0.754,
// 0.786 / 0.785 and 0.769 / 0.773 ulp, no bit differing.

#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "exact/exact.hpp"
#include "field/internal/kernel.hpp"
#include "random_bits.hpp"

namespace {

// |y - f| in ulps of f, the exact value.
double ulpError(double y, const mpfr_t exact) {
  mpfr_t difference;
  mpfr_init2(difference, 200);
  mpfr_sub_d(difference, exact, y, MPFR_RNDN);
  mpfr_abs(difference, difference, MPFR_RNDN);
  int exponent = 0;
  std::frexp(mpfr_get_d(exact, MPFR_RNDN), &exponent);
  const double error = mpfr_get_d(difference, MPFR_RNDN) / std::ldexp(1.0, exponent - 53);
  mpfr_clear(difference);
  return error;
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s COUNT SEED\n", argv[0]);
    return 2;
  }
  const auto count = static_cast<std::size_t>(std::strtoull(argv[1], nullptr, 10));
  RandomBits random(std::strtoull(argv[2], nullptr, 10));
  const exact::fpu::ScopedEnvironment environment;
  const bool four = exact::supports(exact::InstructionSet::Avx2);
  bool failed = false;
  mpfr_t a, s, c;
  mpfr_inits2(200, a, s, c, static_cast<mpfr_ptr>(nullptr));
  for (const double top : {6.3, 20.0, 0x1p20}) {
    std::vector<double> x(count);
    for (double& v : x) v = static_cast<double>(random.next() >> 11) * 0x1p-53 * top;
    std::vector<double> sine(count), cosine(count), sine4(count), cosine4(count);
    field::internal::sineCosinePortable(x.data(), sine.data(), cosine.data(), count);
    if (four) field::internal::sineCosinePortableAvx2(x.data(), sine4.data(), cosine4.data(), count);
    double worstSine = 0, worstCosine = 0, atSine = 0, atCosine = 0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < count; ++i) {
      mpfr_set_d(a, x[i], MPFR_RNDN);
      mpfr_sin_cos(s, c, a, MPFR_RNDN);
      const double es = ulpError(sine[i], s);
      const double ec = ulpError(cosine[i], c);
      if (es > worstSine) worstSine = es, atSine = x[i];
      if (ec > worstCosine) worstCosine = ec, atCosine = x[i];
      if (four && !(sameBits(sine[i], sine4[i]) && sameBits(cosine[i], cosine4[i]))) ++differing;
    }
    std::printf("[0, %g): sine %.3f ulp at %a, cosine %.3f ulp at %a; %zu of four lanes differ%s\n", top, worstSine,
                atSine, worstCosine, atCosine, differing, four ? "" : " (no AVX2)");
    failed = failed || worstSine >= 1 || worstCosine >= 1 || differing > 0;
  }
  mpfr_clears(a, s, c, static_cast<mpfr_ptr>(nullptr));
  return failed ? 1 : 0;
}
