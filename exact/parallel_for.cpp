#include "exact/parallel_for.hpp"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "exact/fpu.hpp"
#include "platform/processors.hpp"
#include "platform/thread_priority.hpp"

namespace exact {

namespace {

// One call of parallelFor: its items, the first failure among them, and how
// many pool threads work on it (guarded by the pool's mutex).
class Loop {
 public:
  Loop(int count, ComputeControl& control, const ParallelBody& body, unsigned maxHelpers)
      : maxHelpers(maxHelpers), count_(count), control_(control), body_(body), firstFailure_(count) {}

  // Whether an item is left to start.
  bool open() const {
    const int next = next_.load(std::memory_order_relaxed);
    return next < count_ && next <= firstFailure_.load(std::memory_order_relaxed) && !control_.cancelRequested();
  }

  // Runs items until none is left to start or, when `leave` says so, after
  // any item.
  template <typename Leave>
  void work(const Leave& leave) {
    while (open()) {
      // Items go out in increasing order, so once item f failed every item
      // below f is already taken and none above it needs to start.
      const int i = next_.fetch_add(1, std::memory_order_relaxed);
      if (i >= count_ || i > firstFailure_.load(std::memory_order_relaxed)) return;
      try {
        body_(ParallelItem(i, firstFailure_));
      } catch (...) {
        record(i, std::current_exception());
      }
      if (leave()) return;
    }
  }

  void finish() const {
    if (control_.cancelRequested()) throw ECancelled();
    if (error_) std::rethrow_exception(error_);
  }

  const unsigned maxHelpers;
  unsigned helpers = 0;
  // The caller's priority, which the pool's threads take while they help.
  int callerPriority = 0;

 private:
  void record(int item, std::exception_ptr error) {
    const std::lock_guard lock(mutex_);
    if (item < firstFailure_.load(std::memory_order_relaxed)) {
      error_ = std::move(error);
      firstFailure_.store(item, std::memory_order_relaxed);
    }
  }

  const int count_;
  ComputeControl& control_;
  const ParallelBody& body_;
  std::atomic<int> next_{0};
  std::atomic<int> firstFailure_;
  std::mutex mutex_;
  std::exception_ptr error_;
};

// The long-lived threads. Made at the first loop that can use them and never
// ended: the process's exit ends them wherever they wait.
class Pool {
 public:
  explicit Pool(unsigned threads) {
    threads_.reserve(threads);
    for (unsigned t = 0; t < threads; ++t) threads_.emplace_back([this] { serve(); });
  }

  static Pool& instance() {
    static Pool* const pool = new Pool(platform::usableProcessors() - 1);
    return *pool;
  }

  unsigned threads() const { return static_cast<unsigned>(threads_.size()); }

  // The caller's part of a loop: offers it to the pool, works on it, and
  // returns once no pool thread is left in it.
  void run(Loop& loop) {
    const bool shared = loop.maxHelpers > 0 && !threads_.empty();
    if (shared) {
      loop.callerPriority = platform::threadPriority();
      {
        const std::lock_guard lock(mutex_);
        loops_.push_back(&loop);
        loopCount_.store(static_cast<int>(loops_.size()), std::memory_order_relaxed);
      }
      wake_.notify_all();
    }
    {
      const fpu::ScopedEnvironment environment;
      loop.work([] { return false; });
    }
    if (!shared) return;
    std::unique_lock lock(mutex_);
    loops_.erase(std::find(loops_.begin(), loops_.end(), &loop));
    loopCount_.store(static_cast<int>(loops_.size()), std::memory_order_relaxed);
    left_.wait(lock, [&] { return loop.helpers == 0; });
  }

 private:
  // The open loop with the fewest pool threads that may take one more.
  Loop* choose() const {
    Loop* chosen = nullptr;
    for (Loop* loop : loops_) {
      if (loop->helpers < loop->maxHelpers && loop->open() && (chosen == nullptr || loop->helpers < chosen->helpers)) {
        chosen = loop;
      }
    }
    return chosen;
  }

  void serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
      Loop* const loop = choose();
      if (loop == nullptr) {
        wake_.wait(lock);
        continue;
      }
      ++loop->helpers;
      lock.unlock();
      // A thread that helps a window's background work gives way as that
      // work does, and keeps giving way afterwards.
      platform::giveWayAsMuchAs(loop->callerPriority);
      {
        // Each visit to a loop holds the environment afresh, so no flag of
        // one loop reaches another.
        const fpu::ScopedEnvironment environment;
        // Alone, a loop keeps its threads to the end; beside another, each
        // thread chooses again after every item.
        loop->work([this] { return loopCount_.load(std::memory_order_relaxed) > 1; });
      }
      lock.lock();
      if (--loop->helpers == 0) left_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable left_;
  std::vector<Loop*> loops_;
  std::atomic<int> loopCount_{0};
  std::vector<std::thread> threads_;
};

}  // namespace

void parallelFor(int count, ComputeControl& control, const ParallelBody& body, unsigned maxThreads) {
  if (count > 0) {
    const unsigned helpers = maxThreads == 0 ? parallelThreads() - 1 : maxThreads - 1;
    Loop loop(count, control, body, std::min(helpers, static_cast<unsigned>(count - 1)));
    if (loop.maxHelpers == 0) {
      const fpu::ScopedEnvironment environment;
      loop.work([] { return false; });
    } else {
      Pool::instance().run(loop);
    }
    loop.finish();
  } else if (control.cancelRequested()) {
    throw ECancelled();
  }
}

unsigned parallelThreads() { return Pool::instance().threads() + 1; }

}  // namespace exact
