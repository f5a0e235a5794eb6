#include "platform/display.hpp"

namespace platform {

bool displayNamed() { return true; }

}  // namespace platform
