#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/standard_output.hpp"

namespace platform {

void setBinaryStandardOutput() { ::_setmode(::_fileno(stdout), _O_BINARY); }

void keepRunningOnBrokenPipes() {}

}  // namespace platform
