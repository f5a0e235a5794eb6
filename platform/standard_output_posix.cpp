#include "platform/standard_output.hpp"

#include <signal.h>

namespace platform {

void setBinaryStandardOutput() {}

void keepRunningOnBrokenPipes() {
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, nullptr);
}

}  // namespace platform
