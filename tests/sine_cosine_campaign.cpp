// The long differential run of the sine and cosine against MPFR, run by hand:
//
//   nice -n 10 build/release/tests/sine_cosine_campaign COUNT SEED
//
// COUNT arguments in blocks of 64, each block of one kind of
// sine_cosine_reference.hpp, the kinds in turn. Every argument goes through
// sineCosine and through the batch form with every instruction set this
// processor has, and every result is compared with MPFR. Prints each
// difference; per kind the share the fast path passed to MPFR and, per
// instruction set, the share the vector lanes left open and how many of those
// went on to MPFR; and the passed-on arguments whose results lie closest to a
// rounding boundary (candidates for the unit tests' table of hard cases). Exit
// status 1 when any result differs.

#include <mpfr.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "exact/internal/sine_cosine_batch.hpp"
#include "sine_cosine_reference.hpp"

namespace {

namespace ref = sine_cosine_reference;
using exact::InstructionSet;
using exact::fpu::Extended;

// Distance of f(x) from the nearest midpoint between extended numbers, in units
// of the spacing there, from 200-bit values.
double boundaryDistance(Extended x, bool cosine) {
  mpfr_t a, y, rounded, gap;
  mpfr_inits2(200, a, y, rounded, gap, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_ld(a, static_cast<long double>(x), MPFR_RNDN);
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
  const exact::fpu::ScopedEnvironment environment;

  std::vector<InstructionSet> sets;
  for (const InstructionSet set : {InstructionSet::Plain, InstructionSet::Avx2, InstructionSet::Avx512}) {
    if (exact::supports(set)) sets.push_back(set);
  }
  constexpr std::size_t kKindCount = std::size(ref::kKinds);
  constexpr std::size_t kSetCount = 3;
  constexpr std::size_t kBlock = 64;
  std::uint64_t tried[kKindCount] = {};
  std::uint64_t passedOn[kKindCount] = {};
  std::uint64_t laneOpen[kSetCount][kKindCount] = {};
  std::uint64_t laneExact[kSetCount][kKindCount] = {};
  std::uint64_t differences[kSetCount + 1] = {};  // the last: sineCosine itself
  std::vector<Candidate> closest;

  Extended x[kBlock];
  exact::fpu::SineCosine expected[kBlock];
  exact::fpu::SineCosine batch[kBlock];
  const auto report = [](const char* who, Extended argument, const exact::fpu::SineCosine& actual,
                         const exact::fpu::SineCosine& wanted, std::uint64_t& counter) {
    if (ref::sameBits(actual.sine, wanted.sine) && ref::sameBits(actual.cosine, wanted.cosine)) return;
    if (++counter <= 20) {
      std::printf("DIFFERENCE %s x=%La sin %La (MPFR %La) cos %La (MPFR %La)\n", who, ref::wide(argument),
                  ref::wide(actual.sine), ref::wide(wanted.sine), ref::wide(actual.cosine), ref::wide(wanted.cosine));
    }
  };

  for (std::uint64_t done = 0, block = 0; done < count; ++block) {
    const std::size_t kind = block % kKindCount;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, count - done));
    done += n;
    tried[kind] += n;
    for (std::size_t i = 0; i < n; ++i) {
      x[i] = ref::argument(ref::kKinds[kind], random);
      expected[i] = ref::expected(x[i]);
      exact::fpu::SineCosine fast;
      if (!exact::fpu::detail::sineCosineFast(x[i], fast)) {
        ++passedOn[kind];
        if (exact::fpu::abs(x[i]) < 0x1p12) {
          closest.push_back({std::min(boundaryDistance(x[i], false), boundaryDistance(x[i], true)), x[i]});
        }
      }
      report("single", x[i], exact::fpu::sineCosine(x[i]), expected[i], differences[kSetCount]);
    }
    for (const InstructionSet set : sets) {
      const auto s = static_cast<std::size_t>(set);
      const exact::fpu::detail::BatchPaths paths = exact::fpu::detail::sineCosineBatchWith(set, x, batch, n);
      laneOpen[s][kind] += paths.open;
      laneExact[s][kind] += paths.exact;
      for (std::size_t i = 0; i < n; ++i) report(exact::nameOf(set), x[i], batch[i], expected[i], differences[s]);
    }
  }

  std::uint64_t total = 0;
  for (std::size_t k = 0; k < kKindCount; ++k) {
    total += tried[k];
    std::printf("%-14s %12" PRIu64 " arguments, %9" PRIu64 " to MPFR by sineCosine (%.3g %%)\n",
                ref::name(ref::kKinds[k]), tried[k], passedOn[k],
                100.0 * static_cast<double>(passedOn[k]) / static_cast<double>(tried[k]));
    for (const InstructionSet set : sets) {
      if (set == InstructionSet::Plain) continue;
      const auto s = static_cast<std::size_t>(set);
      std::printf("  %-8s lanes left %9" PRIu64 " open (%.3g %%), %9" PRIu64 " of them to MPFR\n",
                  exact::nameOf(set), laneOpen[s][k],
                  100.0 * static_cast<double>(laneOpen[s][k]) / static_cast<double>(tried[k]), laneExact[s][k]);
    }
  }
  std::sort(closest.begin(), closest.end(),
            [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  for (std::size_t i = 0; i < std::min<std::size_t>(closest.size(), 8); ++i) {
    std::printf("close to a boundary: x=%La, %.3g spacings from the midpoint\n", ref::wide(closest[i].x),
                closest[i].distance);
  }
  std::uint64_t all = differences[kSetCount];
  std::printf("%" PRIu64 " arguments; differences from MPFR: sineCosine %" PRIu64, total, differences[kSetCount]);
  for (const InstructionSet set : sets) {
    const auto s = static_cast<std::size_t>(set);
    all += differences[s];
    std::printf(", batch %s %" PRIu64, exact::nameOf(set), differences[s]);
  }
  std::printf("\n");
  mpfr_free_cache();
  return all == 0 ? 0 : 1;
}
