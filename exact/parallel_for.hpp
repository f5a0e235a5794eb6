#pragma once

// The one parallel loop of the computation, over one pool of long-lived
// threads that every caller of the process shares. It owns what each of the
// curve, the raster and white light once did for itself: the floating-point
// environment on every thread, the first failure in the items' order, and
// cancellation.
//
//   exact::ComputeControl control;
//   exact::parallelFor(640, control, [&](const exact::ParallelItem& item) {
//     curve[item.index()] = sample(item.index());
//   });
//     -> body ran once for each index 0 .. 639, on the calling thread and on
//        the pool's threads, each item under the computation's environment
//        (fpu::ScopedEnvironment); the caller's own environment is back after
//   items 3 and 7 throw, 7 first in time
//     -> throws item 3's exception, as a serial loop would; no item after 3
//        starts once 3 has failed, and those running may stop early
//        (item.superseded())
//   control.cancel() meanwhile
//     -> no further item starts; throws ECancelled once the running ones return
//        (a long item watches the control itself)
//   a parallelFor inside an item
//     -> runs on its caller and whatever pool threads come free; never waits
//        for a thread that waits for it
//   parallelThreads()
//     -> the processors the process may use (its affinity mask, also under
//        `taskset`): the pool holds one thread fewer, the caller is the last
//
// Two callers at once (the curve and white light) share the pool: a pool
// thread goes back to choose a loop after each item while more than one
// runs, and joins the one with the fewest threads, so both progress and each
// answers its own cancel. A pool thread gives way to the window's thread at
// least as much as the caller it helps (platform::giveWayAsMuchAs): the
// window's computations run on threads of lowered priority, and so do their
// helpers, as the threads they once started did.

#include <atomic>
#include <functional>

#include "exact/control.hpp"

namespace exact {

// What a running item may ask of its loop.
class ParallelItem {
 public:
  ParallelItem(int index, const std::atomic<int>& firstFailure) : index_(index), firstFailure_(firstFailure) {}

  int index() const { return index_; }
  // Whether an item before this one has failed, so that this one's result and
  // its own failure no longer matter: a long item asks now and then and stops.
  bool superseded() const { return firstFailure_.load(std::memory_order_relaxed) < index_; }

 private:
  int index_;
  const std::atomic<int>& firstFailure_;
};

using ParallelBody = std::function<void(const ParallelItem& item)>;

// Calls body once for each index in [0, count), in any order, on up to
// `maxThreads` threads (the calling one among them; 0: as many as the pool
// gives). Rethrows the exception of the lowest failing index; throws
// ECancelled when `control` was cancelled, also after the last item. Items
// are handed out in increasing order. The control's progress is the body's to
// report.
void parallelFor(int count, ComputeControl& control, const ParallelBody& body, unsigned maxThreads = 0);

// The most threads one parallelFor runs on: the pool's and the caller's.
unsigned parallelThreads();

}  // namespace exact
