#include <windows.h>

#include "platform/thread_priority.hpp"

namespace platform {

void lowerThreadPriority() { ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL); }

int threadPriority() { return ::GetThreadPriority(::GetCurrentThread()); }

void giveWayAsMuchAs(int other) {
  if (other < threadPriority()) ::SetThreadPriority(::GetCurrentThread(), other);
}

}  // namespace platform
