// The long differential run of the vector phases against the x87 code, run by
// hand:
//
//   nice -n 10 build/release/tests/phase_lanes_campaign COUNT SEED [THREADS]
//
// For every instruction set with phase lanes that this processor has, COUNT
// lanes in blocks of 64, each block of one kind of phase_lanes_reference.hpp,
// the kinds in turn, and once every block of the three demonstration settings
// and of the defaults with N = 20000 sources. Every argument a lane decides is
// compared bit for bit with argumentOf(phaseDegrees(...)), the x87 code, and
// every phase a lane decides with phaseDegrees; a decided lane where the x87
// code raises an error counts as a difference too. A lane left open is
// answered by the x87 code itself. Then the row lanes (addRowPhasors): COUNT
// lane steps (one source at one point) in rows of each kind (rowOf), and
// every group of points of the demonstration settings, each step's
// sums against the x87 loop's bit for bit; and COUNT additions of the sums
// alone (sumLanesAvx2) next to midpoints between doubles (sumCase) against the
// x87 addition. Prints each difference (the first 20) and per kind how many
// lanes decided and how many were left open. Exit status 1 when any result
// differs.

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "interference/internal/phase_lanes.hpp"
#include "phase_lanes_reference.hpp"

namespace {

namespace ref = phase_lanes_reference;
namespace lanes = interference::detail::lanes;
using exact::InstructionSet;
using exact::fpu::Extended;

constexpr std::size_t kKindCount = std::size(ref::kKinds);

struct Tally {
  // The kinds, then the demonstrations, then the grating of N = 20000.
  std::uint64_t tried[kKindCount + 2] = {};
  std::uint64_t open[kKindCount + 2] = {};
  std::uint64_t differences = 0;

  void add(const Tally& other) {
    for (std::size_t k = 0; k < kKindCount + 2; ++k) {
      tried[k] += other.tried[k];
      open[k] += other.open[k];
    }
    differences += other.differences;
  }
};

std::mutex printing;

// One block through the kernel, each decided lane against the x87 code.
void check(const char* setName, const ref::Block& block, std::size_t kind, Tally& tally) {
  double high[ref::kBlock];
  double low[ref::kBlock];
  const std::size_t width = lanes::kAvx2Width;
  const std::size_t count = (block.count + width - 1) / width * width;
  double phi[ref::kBlock];
  std::uint64_t phiOpen = 0;
  const std::uint64_t open =
      lanes::phaseLanesAvx2({block.X, block.Z, block.lambda, block.Q, high, low, phi, &phiOpen, count});
  for (std::size_t c = 0; c < block.count; ++c) {
    ++tally.tried[kind];
    // A phase the lanes decide, where the argument is decided or not.
    if (((phiOpen >> c) & 1) == 0) {
      bool computed = true;
      double expected = 0;
      try {
        expected = interference::detail::phaseDegrees(block.X, block.Q[c], block.Z, block.lambda);
      } catch (const std::exception&) {
        computed = false;
      }
      if (!computed || std::memcmp(&expected, &phi[c], sizeof expected) != 0) {
        const std::lock_guard lock(printing);
        if (++tally.differences <= 20) {
          std::printf("DIFFERENCE %s X=%a Q=%a Z=%a lambda=%a: phase %a, x87 %s%a\n", setName, block.X, block.Q[c],
                      block.Z, block.lambda, phi[c], computed ? "" : "(raises) ", expected);
        }
      }
    }
    if (((open >> c) & 1) != 0) {
      ++tally.open[kind];
      continue;
    }
    const Extended lane = Extended{high[c]} + low[c];
    Extended expected = 0;
    const bool computed = ref::reference(block, c, expected);
    if (!computed || !ref::sameBits(lane, expected)) {
      const std::lock_guard lock(printing);
      if (++tally.differences <= 20) {
        std::printf("DIFFERENCE %s X=%a Q=%a Z=%a lambda=%a: lane %La, x87 %s%La\n", setName, block.X, block.Q[c],
                    block.Z, block.lambda, static_cast<long double>(lane), computed ? "" : "(raises) ",
                    static_cast<long double>(expected));
      }
    }
  }
}

bool inLanesRange(double v) {
  const double magnitude = std::fabs(v);
  return magnitude <= lanes::kLanesLargest && (magnitude == 0 || magnitude >= lanes::kLanesSmallest);
}

bool sameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What the row lanes and the sums did: per kind (the kinds, then the
// demonstrations) the lane steps tried, the phasors and additions left open,
// and the rows the lanes refused (an input outside their range).
struct RowTally {
  std::uint64_t tried[kKindCount + 1] = {};
  std::uint64_t phasorsOpen[kKindCount + 1] = {};
  std::uint64_t sumsOpen[kKindCount + 1] = {};
  std::uint64_t refused[kKindCount + 1] = {};
  std::uint64_t sums = 0;
  std::uint64_t sumsLeft = 0;
  std::uint64_t differences = 0;

  void add(const RowTally& other) {
    for (std::size_t k = 0; k < kKindCount + 1; ++k) {
      tried[k] += other.tried[k];
      phasorsOpen[k] += other.phasorsOpen[k];
      sumsOpen[k] += other.sumsOpen[k];
      refused[k] += other.refused[k];
    }
    sums += other.sums;
    sumsLeft += other.sumsLeft;
    differences += other.differences;
  }
};

void difference(RowTally& tally, const char* what, double X, double Q, double Z, double lambda, double lane,
                double expected) {
  const std::lock_guard lock(printing);
  if (++tally.differences <= 20) {
    std::printf("DIFFERENCE row %s X=%a Q=%a Z=%a lambda=%a: lane %a, x87 %a\n", what, X, Q, Z, lambda, lane,
                expected);
  }
}

// A row's points through the sources one at a time, every step's sums against
// the x87 loop's; a lane that differs takes the x87 sums and goes on.
void checkRow(const double* X, double Z, double lambda, const double* Q, std::size_t count, const double* Sx0,
              const double* Sy0, std::size_t kind, RowTally& tally) {
  if (!interference::detail::rowLanesTake(InstructionSet::Avx2, X, Z, lambda) ||
      !std::all_of(Q, Q + count, inLanesRange)) {
    ++tally.refused[kind];
    return;
  }
  double Sx[ref::kRow];
  double Sy[ref::kRow];
  double expectedX[ref::kRow];
  double expectedY[ref::kRow];
  std::copy(Sx0, Sx0 + ref::kRow, Sx);
  std::copy(Sy0, Sy0 + ref::kRow, Sy);
  std::copy(Sx0, Sx0 + ref::kRow, expectedX);
  std::copy(Sy0, Sy0 + ref::kRow, expectedY);
  for (std::size_t b = 0; b < count; ++b) {
    const interference::detail::RowOpen left = interference::detail::addRowPhasors(X, Z, lambda, Q + b, 1, Sx, Sy);
    tally.phasorsOpen[kind] += left.phasors;
    tally.sumsOpen[kind] += left.sums;
    for (std::size_t p = 0; p < ref::kRow; ++p) {
      ++tally.tried[kind];
      const exact::fpu::SineCosine phasor = ref::phasorOf(X[p], Q[b], Z, lambda);
      expectedX[p] = ref::addedAsX87(expectedX[p], phasor.cosine);
      expectedY[p] = ref::addedAsX87(expectedY[p], phasor.sine);
      if (!sameDouble(Sx[p], expectedX[p])) difference(tally, "Sx", X[p], Q[b], Z, lambda, Sx[p], expectedX[p]);
      if (!sameDouble(Sy[p], expectedY[p])) difference(tally, "Sy", X[p], Q[b], Z, lambda, Sy[p], expectedY[p]);
      Sx[p] = expectedX[p];
      Sy[p] = expectedY[p];
    }
  }
}

// Every group of kRow points of a setting's curve, with all its sources.
void checkCurveRows(const interference::TWaveInput& input, RowTally& tally) {
  const interference::ScreenPositions positions = interference::screenPositions(input.ScreenStep);
  std::vector<double> Q;
  for (const double step : {input.SourceSpacing, -input.SourceSpacing}) {
    double position = exact::fpu::store(Extended{step} / 2);
    for (std::int64_t j = 0; j < interference::sourcesPerHalf(input.SourceCount); ++j) {
      Q.push_back(position);
      position = exact::fpu::store(Extended{position} + step);
    }
  }
  const double zero[ref::kRow] = {};
  for (int first = 0; first + static_cast<int>(ref::kRow) <= positions.Count; first += static_cast<int>(ref::kRow)) {
    checkRow(&positions.X[first], input.ScreenDistance, input.WaveLength, Q.data(), Q.size(), zero, zero, kKindCount,
             tally);
  }
}

// 64 additions next to midpoints through the sum lanes.
void checkSums(ref::Random& random, RowTally& tally) {
  constexpr std::size_t kSums = 64;
  double S[kSums];
  Extended c[kSums];
  double high[kSums];
  double low[kSums];
  double result[kSums];
  for (std::size_t i = 0; i < kSums; ++i) {
    ref::sumCase(random, S[i], c[i]);
    ref::split(c[i], high[i], low[i]);
  }
  const std::uint64_t open = lanes::sumLanesAvx2({S, high, low, result, kSums});
  tally.sums += kSums;
  tally.sumsLeft += static_cast<std::uint64_t>(__builtin_popcountll(open));
  for (std::size_t i = 0; i < kSums; ++i) {
    const double expected = ref::addedAsX87(S[i], c[i]);
    if (((open >> i) & 1) == 0 && !sameDouble(result[i], expected)) {
      const std::lock_guard lock(printing);
      if (++tally.differences <= 20) {
        std::printf("DIFFERENCE sum S=%a c=%La: lane %a, x87 %a\n", S[i], static_cast<long double>(c[i]), result[i],
                    expected);
      }
    }
  }
}

// The row lanes and the sums: COUNT lane steps and COUNT additions.
std::uint64_t rowCampaign(std::uint64_t count, std::uint64_t seed, unsigned threads) {
  RowTally total;
  {
    const exact::fpu::ScopedEnvironment environment;
    for (const interference::TWaveInput& input : {kGrating, kTwoSources, kSlit}) checkCurveRows(input, total);
  }
  std::vector<RowTally> tallies(threads);
  {
    std::vector<std::jthread> workers;
    const std::uint64_t rows = (count + ref::kRow * ref::kRowSources - 1) / (ref::kRow * ref::kRowSources);
    const std::uint64_t sumCalls = (count + 63) / 64;
    for (unsigned t = 0; t < threads; ++t) {
      workers.emplace_back([&, t] {
        const exact::fpu::ScopedEnvironment environment;
        ref::Random random(seed * 1000033 + t);
        for (std::uint64_t r = t; r < rows; r += threads) {
          const std::size_t kind = r % kKindCount;
          const ref::Row row = ref::rowOf(ref::block(ref::kKinds[kind], random), random);
          checkRow(row.X, row.Z, row.lambda, row.Q, ref::kRowSources, row.Sx, row.Sy, kind, tallies[t]);
        }
        for (std::uint64_t c = t; c < sumCalls; c += threads) checkSums(random, tallies[t]);
      });
    }
  }
  for (const RowTally& tally : tallies) total.add(tally);
  std::uint64_t tried = 0;
  std::uint64_t phasors = 0;
  std::uint64_t sums = 0;
  for (std::size_t k = 0; k < kKindCount + 1; ++k) {
    const char* kindName = k < kKindCount ? ref::name(ref::kKinds[k]) : "demonstrations";
    std::printf("rows %-15s lane steps %12" PRIu64 "  phasors open %9" PRIu64 " (%.3g)  sums open %7" PRIu64
                "  rows refused %" PRIu64 "\n",
                kindName, total.tried[k], total.phasorsOpen[k],
                static_cast<double>(total.phasorsOpen[k]) / static_cast<double>(total.tried[k]), total.sumsOpen[k],
                total.refused[k]);
    tried += total.tried[k];
    phasors += total.phasorsOpen[k];
    sums += total.sumsOpen[k];
  }
  std::printf("rows all             lane steps %12" PRIu64 "  phasors open %9" PRIu64 " (%.3g)  sums open %7" PRIu64
              " (%.3g)\n",
              tried, phasors, static_cast<double>(phasors) / static_cast<double>(tried), sums,
              static_cast<double>(sums) / static_cast<double>(2 * tried));
  std::printf("sums next to midpoints %12" PRIu64 "  open %9" PRIu64 " (%.3g)\n", total.sums, total.sumsLeft,
              static_cast<double>(total.sumsLeft) / static_cast<double>(total.sums));
  std::printf("rows and sums differences %" PRIu64 "\n", total.differences);
  return total.differences;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s COUNT SEED [THREADS]\n", argv[0]);
    return 2;
  }
  const std::uint64_t count = std::strtoull(argv[1], nullptr, 10);
  const std::uint64_t seed = std::strtoull(argv[2], nullptr, 10);
  const unsigned threads = argc == 4 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10))
                                     : std::max(1u, std::thread::hardware_concurrency());
  std::uint64_t differences = 0;
  for (const InstructionSet set : {InstructionSet::Avx2}) {
    if (!exact::supports(set)) {
      std::printf("%s: not supported here\n", exact::nameOf(set));
      continue;
    }
    const char* setName = exact::nameOf(set);
    Tally total;
    {
      const exact::fpu::ScopedEnvironment environment;
      for (const ref::Block& block : ref::demonstrationBlocks()) check(setName, block, kKindCount, total);
      interference::TWaveInput grating = kGrating;
      grating.SourceCount = 20000;
      for (const ref::Block& block : ref::curveBlocks({grating})) check(setName, block, kKindCount + 1, total);
    }
    std::vector<Tally> tallies(threads);
    {
      std::vector<std::jthread> workers;
      const std::uint64_t blocks = (count + ref::kBlock - 1) / ref::kBlock;
      for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
          const exact::fpu::ScopedEnvironment environment;
          ref::Random random(seed * 1000003 + t);
          for (std::uint64_t b = t; b < blocks; b += threads) {
            const std::size_t kind = b % kKindCount;
            check(setName, ref::block(ref::kKinds[kind], random), kind, tallies[t]);
          }
        });
      }
    }
    for (const Tally& tally : tallies) total.add(tally);
    std::uint64_t tried = 0;
    std::uint64_t open = 0;
    for (std::size_t k = 0; k < kKindCount + 2; ++k) {
      const char* kindName = k < kKindCount ? ref::name(ref::kKinds[k]) : k == kKindCount ? "demonstrations" : "N = 20000";
      std::printf("%s %-15s lanes %12" PRIu64 "  open %10" PRIu64 " (%.3g)\n", setName, kindName, total.tried[k],
                  total.open[k], static_cast<double>(total.open[k]) / static_cast<double>(total.tried[k]));
      tried += total.tried[k];
      open += total.open[k];
    }
    std::printf("%s all             lanes %12" PRIu64 "  open %10" PRIu64 " (%.3g)  differences %" PRIu64 "\n",
                setName, tried, open, static_cast<double>(open) / static_cast<double>(tried), total.differences);
    differences += total.differences;
    differences += rowCampaign(count, seed, threads);
  }
  return differences == 0 ? 0 : 1;
}
