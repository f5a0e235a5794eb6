#include <cstdlib>
#include <initializer_list>

#include "platform/display.hpp"

namespace platform {

bool displayNamed() {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

bool hintingWidensText() { return false; }

const char* textDrawingPlatform() { return "offscreen"; }

}  // namespace platform
