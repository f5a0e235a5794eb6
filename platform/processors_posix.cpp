#include <sched.h>

#include <thread>

#include "platform/processors.hpp"

namespace platform {

unsigned usableProcessors() {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (::sched_getaffinity(0, sizeof mask, &mask) == 0) {
    const int count = CPU_COUNT(&mask);
    if (count > 0) return static_cast<unsigned>(count);
  }
  // A mask wider than cpu_set_t (more than 1024 processors) or none at all.
  const unsigned machine = std::thread::hardware_concurrency();
  return machine > 0 ? machine : 1;
}

}  // namespace platform
