#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cfenv>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "exact/exact.hpp"
#include "fpu_fixture.hpp"
#include "gtest_extra.hpp"
#include "platform/exceptions.hpp"

namespace {

using namespace std::chrono_literals;
using exact::ComputeControl;
using exact::ParallelItem;
using exact::parallelFor;
namespace fpu = exact::fpu;

using ParallelForTest = FloatingPointEnvironmentTest;

// Waits until `done` holds; false when it still does not after `limit`, which
// only a broken loop reaches.
bool waitUntil(const std::function<bool()>& done, std::chrono::seconds limit = 20s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// Items 3 and 7 fail, 7 first in time wherever a second thread can reach it:
// item 3's error is the loop's, as in a serial loop, and the items after 7
// are told they no longer matter.
TEST(ParallelFor, TheFirstFailureInTheItemsOrderIsThrown) {
  constexpr int kItems = 10'000;
  const bool alone = exact::parallelThreads() == 1;
  std::atomic<int> started{0};
  std::mutex mutex;
  std::condition_variable sevenFailed;
  bool sevenThrown = false;
  ComputeControl control;
  const auto body = [&](const ParallelItem& item) {
    ++started;
    if (item.index() == 3) {
      std::unique_lock lock(mutex);
      if (!alone) sevenFailed.wait(lock, [&] { return sevenThrown; });
      throw platform::EZeroDivide();
    }
    if (item.index() == 7) {
      const std::lock_guard lock(mutex);
      sevenThrown = true;
      sevenFailed.notify_all();
      throw platform::EOverflow();
    }
    if (item.index() > 7) {
      while (!item.superseded()) std::this_thread::yield();
    }
  };
  EXPECT_THROW_MSG(parallelFor(kItems, control, body), platform::EZeroDivide, "Gleitkommadivision durch Null");
  EXPECT_GE(started.load(), 4);
  EXPECT_LT(started.load(), kItems);
}

// A cancel lets no further item start: every thread ends the item it holds
// and takes no other one.
TEST(ParallelFor, ACancelStartsNoFurtherItem) {
  struct Run {
    ComputeControl control;
    std::atomic<int> started{0};
    std::atomic<bool> ended{false};
    std::exception_ptr error;
  };
  const auto run = std::make_shared<Run>();
  std::thread loop([run] {
    try {
      parallelFor(1'000'000, run->control, [&](const ParallelItem&) {
        ++run->started;
        while (!run->control.cancelRequested()) std::this_thread::yield();
      });
    } catch (...) {
      run->error = std::current_exception();
    }
    run->ended = true;
  });
  ASSERT_TRUE(waitUntil([&] { return run->started > 0; }));
  run->control.cancel();
  if (!waitUntil([&] { return run->ended.load(); })) {
    loop.detach();
    FAIL() << "the cancel did not end the loop";
  }
  loop.join();
  ASSERT_TRUE(run->error);
  EXPECT_THROW(std::rethrow_exception(run->error), exact::ECancelled);
  EXPECT_LE(run->started.load(), static_cast<int>(exact::parallelThreads()));

  // A control cancelled beforehand runs nothing.
  int ran = 0;
  EXPECT_THROW(parallelFor(5, run->control, [&](const ParallelItem&) { ++ran; }), exact::ECancelled);
  EXPECT_EQ(ran, 0);
}

// Whatever the caller's floating-point state, every item computes in the
// computation's environment, and an item that overflows raises EOverflow;
// the caller's state is untouched afterwards.
TEST_F(ParallelForTest, EveryItemComputesInTheComputationsEnvironment) {
  // The caller: 24-bit significand, rounding towards zero, no flags.
#ifdef __x86_64__  // the x87's precision, on x86 only
  const std::uint16_t callerWord = 0x0C7F;
  __asm__ volatile("fldcw %0" : : "m"(callerWord));
#endif
  std::fesetround(FE_TOWARDZERO);
  std::feclearexcept(FE_ALL_EXCEPT);
  constexpr int kItems = 2000;
  std::vector<std::uint16_t> words(kItems, 0);
  std::vector<char> extended(kItems, 0);
  ComputeControl control;
  const auto body = [&](const ParallelItem& item) {
    const auto i = static_cast<std::size_t>(item.index());
#ifdef __x86_64__
    words[i] = fpu::controlWord();
    volatile long double one = 1;  // the x87 itself, whichever type the build computes with
    extended[i] = one + 0x1p-60L != 1;  // 1 at 24 or 53 bits
#else
    words[i] = static_cast<std::uint16_t>(std::fegetround() == FE_TONEAREST);
    volatile double one = 1;
    extended[i] = one + 0x1.8p-53 != 1;  // 1 + 2^-52 to nearest, 1 towards zero
#endif
    volatile long double third = one / 3;  // raises inexact
    (void)third;
    if (item.index() == kItems - 1) fpu::store(fpu::Extended{0x1p1023} * 4);
  };
  EXPECT_THROW_MSG(parallelFor(kItems, control, body), platform::EOverflow, "Gleitkommaüberlauf");
  for (int i = 0; i < kItems; ++i) {
    SCOPED_TRACE(i);
#ifdef __x86_64__
    ASSERT_EQ(words[static_cast<std::size_t>(i)], fpu::kExtendedControlWord);
#else
    ASSERT_EQ(words[static_cast<std::size_t>(i)], 1);
#endif
    ASSERT_TRUE(extended[static_cast<std::size_t>(i)]);
  }
#ifdef __x86_64__
  EXPECT_EQ(fpu::controlWord(), callerWord);
#endif
  EXPECT_EQ(std::fegetround(), FE_TOWARDZERO);
  EXPECT_FALSE(std::fetestexcept(FE_INEXACT));
}

// Two loops at once, as the curve on one worker and white light on another:
// each item of one waits until the other loop has begun, so neither ends
// unless both run at the same time; each then ends on its own cancel alone.
TEST(ParallelFor, TwoCallersAtOnceBothProgressAndEachEndsOnItsOwnCancel) {
  struct Run {
    ComputeControl control;
    std::atomic<int> started{0};
    std::atomic<bool> ended{false};
    std::exception_ptr error;
  };
  const auto runs = std::make_shared<std::array<Run, 2>>();
  std::vector<std::thread> loops;
  for (int r = 0; r < 2; ++r) {
    loops.emplace_back([runs, r] {
      Run& self = (*runs)[static_cast<std::size_t>(r)];
      const Run& other = (*runs)[static_cast<std::size_t>(1 - r)];
      try {
        parallelFor(1'000'000, self.control, [&](const ParallelItem&) {
          ++self.started;
          while (other.started == 0 && !self.control.cancelRequested()) std::this_thread::yield();
          while (!self.control.cancelRequested()) std::this_thread::yield();
        });
      } catch (...) {
        self.error = std::current_exception();
      }
      self.ended = true;
    });
  }
  Run& first = (*runs)[0];
  Run& second = (*runs)[1];
  const auto giveUp = [&](const char* what) {
    first.control.cancel();
    second.control.cancel();
    for (std::thread& loop : loops) loop.detach();
    FAIL() << what;
  };
  if (!waitUntil([&] { return first.started > 0 && second.started > 0; })) return giveUp("a loop did not begin");
  first.control.cancel();
  if (!waitUntil([&] { return first.ended.load(); })) return giveUp("the first loop ignored its cancel");
  EXPECT_FALSE(second.ended);
  const int secondStarted = second.started;
  second.control.cancel();
  if (!waitUntil([&] { return second.ended.load(); })) return giveUp("the second loop ignored its cancel");
  for (std::thread& loop : loops) loop.join();
  for (const Run& run : *runs) {
    ASSERT_TRUE(run.error);
    EXPECT_THROW(std::rethrow_exception(run.error), exact::ECancelled);
  }
  EXPECT_LE(secondStarted, static_cast<int>(exact::parallelThreads()));
}

// A loop inside an item runs on its caller and whatever threads come free.
TEST(ParallelFor, ALoopInsideAnItemEnds) {
  ComputeControl control;
  std::atomic<int> inner{0};
  parallelFor(16, control, [&](const ParallelItem&) {
    ComputeControl own;
    parallelFor(16, own, [&](const ParallelItem&) { ++inner; });
  });
  EXPECT_EQ(inner.load(), 256);
}

}  // namespace
