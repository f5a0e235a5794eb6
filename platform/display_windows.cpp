#include "platform/display.hpp"

namespace platform {

bool displayNamed() { return true; }

bool hintingWidensText() { return true; }

const char* textDrawingPlatform() { return "windows"; }

}  // namespace platform
