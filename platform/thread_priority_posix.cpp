#include "platform/thread_priority.hpp"

#include <sys/resource.h>
#include <unistd.h>

namespace platform {

namespace {

// Five steps nicer than the window's thread: enough for the scheduler to
// prefer it clearly, not so much that the computation starves.
constexpr int kComputeNiceness = 5;

}  // namespace

void lowerThreadPriority() { ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), kComputeNiceness); }

}  // namespace platform
