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
// answered by the x87 code itself. Prints each difference (the first 20) and per kind how
// many lanes decided and how many were left open. Exit status 1 when any
// result differs.

#include <cinttypes>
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
  }
  return differences == 0 ? 0 : 1;
}
