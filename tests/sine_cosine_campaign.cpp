// The long differential run of the sine and cosine against MPFR, run by hand:
//
//   nice -n 10 build/release/tests/sine_cosine_campaign COUNT SEED
//
// COUNT arguments, taken in turn from every kind of sine_cosine_reference.hpp.
// Prints each difference, the share of each kind that the fast path passed to
// MPFR, and the passed-on arguments whose results lie closest to a rounding
// boundary (candidates for the unit test's table of hard cases). Exit status 1
// when any result differs.

#include <mpfr.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "sine_cosine_reference.hpp"

namespace {

namespace ref = sine_cosine_reference;
using platform::fpu::Extended;

// Distance of f(x) from the nearest midpoint between extended numbers, in units
// of the spacing there, from 200-bit values.
double boundaryDistance(Extended x, bool cosine) {
  mpfr_t a, y, rounded, gap;
  mpfr_inits2(200, a, y, rounded, gap, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_ld(a, x, MPFR_RNDN);
  if (cosine) {
    mpfr_cos(y, a, MPFR_RNDN);
  } else {
    mpfr_sin(y, a, MPFR_RNDN);
  }
  mpfr_set(rounded, y, MPFR_RNDN);
  mpfr_prec_round(rounded, 64, MPFR_RNDN);
  mpfr_set_ui_2exp(gap, 1, mpfr_get_exp(y) - 64, MPFR_RNDN);  // the spacing of 64-bit numbers at y
  mpfr_sub(a, y, rounded, MPFR_RNDN);
  mpfr_abs(a, a, MPFR_RNDN);
  mpfr_div(a, a, gap, MPFR_RNDN);
  const double distance = 0.5 - mpfr_get_d(a, MPFR_RNDN);
  mpfr_clears(a, y, rounded, gap, static_cast<mpfr_ptr>(nullptr));
  return distance;
}

struct Candidate {
  double distance;
  Extended x;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s COUNT SEED\n", argv[0]);
    return 2;
  }
  const std::uint64_t count = std::strtoull(argv[1], nullptr, 10);
  ref::Random random(std::strtoull(argv[2], nullptr, 10));
  const platform::fpu::ScopedEnvironment environment;

  constexpr std::size_t kKindCount = std::size(ref::kKinds);
  std::uint64_t tried[kKindCount] = {};
  std::uint64_t passedOn[kKindCount] = {};
  std::uint64_t differences = 0;
  std::vector<Candidate> closest;

  for (std::uint64_t i = 0; i < count; ++i) {
    const std::size_t kind = i % kKindCount;
    const Extended x = ref::argument(ref::kKinds[kind], random);
    ++tried[kind];
    platform::fpu::SineCosine fast;
    if (!platform::fpu::detail::sineCosineFast(x, fast)) {
      ++passedOn[kind];
      if (std::fabs(x) < 0x1p12L) {
        closest.push_back({std::min(boundaryDistance(x, false), boundaryDistance(x, true)), x});
      }
    }
    const platform::fpu::SineCosine actual = platform::fpu::sineCosine(x);
    const platform::fpu::SineCosine expected = ref::expected(x);
    if (!ref::sameBits(actual.sine, expected.sine) || !ref::sameBits(actual.cosine, expected.cosine)) {
      if (++differences <= 20) {
        std::printf("DIFFERENCE x=%La sin %La (MPFR %La) cos %La (MPFR %La)\n", x, actual.sine, expected.sine,
                    actual.cosine, expected.cosine);
      }
    }
  }

  std::uint64_t total = 0;
  for (std::size_t k = 0; k < kKindCount; ++k) {
    total += tried[k];
    std::printf("%-14s %12" PRIu64 " arguments, %9" PRIu64 " to MPFR (%.3g %%)\n", ref::name(ref::kKinds[k]),
                tried[k], passedOn[k], 100.0 * static_cast<double>(passedOn[k]) / static_cast<double>(tried[k]));
  }
  std::sort(closest.begin(), closest.end(),
            [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  for (std::size_t i = 0; i < std::min<std::size_t>(closest.size(), 8); ++i) {
    std::printf("close to a boundary: x=%La, %.3g spacings from the midpoint\n", closest[i].x,
                closest[i].distance);
  }
  std::printf("%" PRIu64 " arguments, %" PRIu64 " differences from MPFR\n", total, differences);
  mpfr_free_cache();
  return differences == 0 ? 0 : 1;
}
