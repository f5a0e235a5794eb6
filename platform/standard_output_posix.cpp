#include "platform/standard_output.hpp"

namespace platform {

void setBinaryStandardOutput() {}

}  // namespace platform
