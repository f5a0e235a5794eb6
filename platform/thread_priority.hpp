#pragma once

namespace platform {

// Lets the calling thread give way to the process's other threads, so that a
// window stays responsive while this thread computes on every core. On Linux
// the threads this one starts afterwards inherit the lower priority; on
// Windows they do not, and the system's preference for the thread of the
// active window does the rest.
void lowerThreadPriority();

}  // namespace platform
