#pragma once

namespace platform {

// Lets the calling thread give way to the process's other threads, so that a
// window stays responsive while this thread computes on every core. On Linux
// the threads this one starts afterwards inherit the lower priority; on
// Windows they do not, and the system's preference for the thread of the
// active window does the rest.
void lowerThreadPriority();

// The calling thread's priority as the system counts it (Linux: its
// niceness, higher gives way more; Windows: its priority level, lower gives
// way more), to hand to a thread that works for it.
int threadPriority();

// Lets the calling thread, which works for a thread of priority `other`
// (threadPriority() there), give way at least as much as that one does: it
// takes `other` when that gives way more than its own and keeps its own
// otherwise, since on Linux a thread without privileges can never raise its
// priority again.
//   worker at 0, other at 5 (lowered)  -> worker at 5
//   worker at 5, other at 0            -> worker stays at 5
void giveWayAsMuchAs(int other);

}  // namespace platform
