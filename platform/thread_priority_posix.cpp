#include "platform/thread_priority.hpp"

#include <sys/resource.h>
#include <unistd.h>

namespace platform {

namespace {

// Five steps nicer than the window's thread: enough for the scheduler to
// prefer it clearly, not so much that the computation starves.
constexpr int kComputeNiceness = 5;

id_t thisThread() { return static_cast<id_t>(::gettid()); }

}  // namespace

void lowerThreadPriority() { ::setpriority(PRIO_PROCESS, thisThread(), kComputeNiceness); }

// getpriority may return -1 as a niceness; no caller needs to tell that from a failure.
int threadPriority() { return ::getpriority(PRIO_PROCESS, thisThread()); }

void giveWayAsMuchAs(int other) {
  if (other > threadPriority()) ::setpriority(PRIO_PROCESS, thisThread(), other);
}

}  // namespace platform
