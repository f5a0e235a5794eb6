#pragma once

namespace platform {

// Whether the environment names a place to show a window, judged before the
// window toolkit starts: on Linux one of DISPLAY, WAYLAND_DISPLAY or
// QT_QPA_PLATFORM must be set and not empty; Windows always has its desktop.
bool displayNamed();

}  // namespace platform
