#include "platform/thread_priority.hpp"

namespace platform {

// The browser schedules its workers itself; the one computing thread has no
// priority to lower or to share.
void lowerThreadPriority() {}

int threadPriority() { return 0; }

void giveWayAsMuchAs(int) {}

}  // namespace platform
