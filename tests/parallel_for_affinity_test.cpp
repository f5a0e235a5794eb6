// The pool under a narrowed affinity mask, as `taskset` leaves it. A program
// of its own: the pool takes its size when the first loop starts, so main
// narrows the mask before any test runs.

#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <iterator>
#include <thread>

#include "exact/exact.hpp"
#include "interference/interference.hpp"
#include "platform/processors.hpp"

namespace {

// At most this many of the processors the process had when it started.
constexpr int kKept = 2;

int processorsKept = 0;

int threadsOfThisProcess() {
  const std::filesystem::directory_iterator tasks("/proc/self/task");
  return static_cast<int>(std::distance(tasks, std::filesystem::directory_iterator{}));
}

TEST(PoolUnderAnAffinityMask, RunsNoMoreThreadsThanTheProcessorsItMayUse) {
  ASSERT_EQ(platform::usableProcessors(), static_cast<unsigned>(processorsKept));
  EXPECT_EQ(exact::parallelThreads(), static_cast<unsigned>(processorsKept));

  // The process's threads counted while a large curve computes: this one,
  // the pool's and the counting thread.
  std::atomic<bool> done{false};
  std::atomic<int> most{0};
  std::thread counter([&] {
    while (!done) {
      most = std::max(most.load(), threadsOfThisProcess());
      std::this_thread::yield();
    }
  });
  exact::ComputeControl control;
  const interference::TInterferenceCurve curve = interference::ComputeCurve({10000, 0.25, 100, 1, 0.125}, &control);
  done = true;
  counter.join();
  EXPECT_EQ(control.samplesDone(), interference::SampleCount);
  EXPECT_GT(curve.GraphHeight, 0);
  EXPECT_GE(most.load(), 2);
  EXPECT_LE(most.load() - 1, processorsKept);
}

}  // namespace

int main(int argc, char** argv) {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (::sched_getaffinity(0, sizeof mask, &mask) != 0) return 1;
  cpu_set_t kept;
  CPU_ZERO(&kept);
  for (int cpu = 0; cpu < CPU_SETSIZE && processorsKept < kKept; ++cpu) {
    if (CPU_ISSET(cpu, &mask)) {
      CPU_SET(cpu, &kept);
      ++processorsKept;
    }
  }
  if (::sched_setaffinity(0, sizeof kept, &kept) != 0) return 1;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
