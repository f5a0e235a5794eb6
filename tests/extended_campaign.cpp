// The long differential run of the software extended type against the x87,
// run by hand on x86-64:
//
//   nice -n 10 build/release/tests/extended_campaign COUNT SEED [THREADS]
//
// For every operation of extended_cases.hpp, COUNT operations on operands of
// every kind in turn (the same operands for every thread count), each compared
// bit for bit with the x87, the conditions included. Prints each of the first
// differences, then per operation and kind the operations done and the
// differences, and the time taken. Exit status 1 when any result differs.

#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "extended_cases.hpp"

namespace {

namespace cases = extended_cases;
using cases::Kind;
using cases::Operation;

constexpr std::size_t kKindCount = std::size(cases::kKinds);
// Operands are drawn in blocks of one kind; each block has its own seed, so
// the operands do not depend on how the blocks are shared among threads.
constexpr std::uint64_t kBlock = 1 << 16;

struct Tally {
  std::uint64_t done[kKindCount] = {};
  std::uint64_t differences[kKindCount] = {};
};

std::mutex printing;
std::atomic<int> printed{0};

void report(Operation operation, Kind kind, const cases::Operands& x, const cases::Outcome& got,
            const cases::Outcome& expected) {
  if (printed.fetch_add(1) >= 20) return;
  const std::lock_guard<std::mutex> lock(printing);
  std::printf("DIFFERENCE %s (%s) a=%04x:%016" PRIx64 " b=%04x:%016" PRIx64 ": type %04x:%016" PRIx64
              " i%d z%d o%d, x87 %04x:%016" PRIx64 " i%d z%d o%d\n",
              cases::name(operation), cases::name(kind), x.a.signExponent(), x.a.significand(),
              x.b.signExponent(), x.b.significand(), got.high, got.low, got.invalid, got.zeroDivide,
              got.overflow, expected.high, expected.low, expected.invalid, expected.zeroDivide,
              expected.overflow);
}

void run(Operation operation, std::uint64_t seed, std::uint64_t blocks, std::atomic<std::uint64_t>& next,
         Tally& tally) {
  for (std::uint64_t block = next++; block < blocks; block = next++) {
    const std::size_t k = block % kKindCount;
    const Kind kind = cases::kKinds[k];
    cases::Random random(seed ^ (block * 0x9E3779B97F4A7C15u));
    for (std::uint64_t i = 0; i < kBlock; ++i) {
      const cases::Operands x = cases::operands(kind, operation, random);
      const cases::Outcome expected = cases::x87(operation, x.a, x.b);
      const cases::Outcome got = cases::soft(operation, x.a, x.b);
      if (!(got == expected)) {
        ++tally.differences[k];
        report(operation, kind, x, got, expected);
      }
    }
    tally.done[k] += kBlock;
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
  const std::uint64_t blocks = (count + kBlock - 1) / kBlock;
  std::uint64_t differences = 0;
  for (const Operation operation : cases::kOperations) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<Tally> tallies(threads);
    std::atomic<std::uint64_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
      // Each thread starts with the x87 at 64-bit precision, to nearest, all
      // exceptions masked: the state a new thread has on Linux.
      workers.emplace_back(run, operation, seed, blocks, std::ref(next), std::ref(tallies[t]));
    }
    for (std::thread& worker : workers) worker.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::uint64_t total = 0;
    std::uint64_t operationDifferences = 0;
    for (std::size_t k = 0; k < kKindCount; ++k) {
      std::uint64_t done = 0;
      std::uint64_t differing = 0;
      for (const Tally& tally : tallies) {
        done += tally.done[k];
        differing += tally.differences[k];
      }
      std::printf("%-18s %-11s %12" PRIu64 " operations, %" PRIu64 " differences\n", cases::name(operation),
                  cases::name(cases::kKinds[k]), done, differing);
      total += done;
      operationDifferences += differing;
    }
    std::printf("%-18s %" PRIu64 " operations, %" PRIu64 " differences, %.1f s on %u threads\n",
                cases::name(operation), total, operationDifferences, seconds, threads);
    std::fflush(stdout);
    differences += operationDifferences;
  }
  return differences == 0 ? 0 : 1;
}
