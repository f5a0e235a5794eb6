#include "platform/processors.hpp"

namespace platform {

// A page's core runs in one worker, single-threaded: the pool gets no threads.
unsigned usableProcessors() { return 1; }

}  // namespace platform
