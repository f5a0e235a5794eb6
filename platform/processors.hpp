#pragma once

namespace platform {

// The processors this process may run on: those of its affinity mask, which
// `taskset`, a container's cpuset or the Windows task manager may have
// narrowed below what the machine has; at least 1. Asked anew at each call.
//
//   usableProcessors()                      -> 15 on a 15-core machine
//   under `taskset -c 0,1` on that machine  -> 2
unsigned usableProcessors();

}  // namespace platform
