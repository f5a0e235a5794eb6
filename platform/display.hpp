#pragma once

namespace platform {

// Whether the environment names a place to show a window, judged before the
// window toolkit starts: on Linux one of DISPLAY, WAYLAND_DISPLAY or
// QT_QPA_PLATFORM must be set and not empty; Windows always has its desktop.
bool displayNamed();

// Whether the system's text rendering widens texts beyond their fonts' design
// widths: Windows' classic renderer rounds every glyph's advance to whole
// pixels, so a label of 40 bold letters at 19 px comes out some 8 px wider
// than on Linux, where texts are laid out with the design widths.
bool hintingWidensText();

// The window system plugin a program without windows draws texts through:
// "offscreen" on Linux, which needs no display and finds the fonts by
// fontconfig; "windows" on Windows, where the offscreen plugin finds no font
// at all and draws every letter as a box.
const char* textDrawingPlatform();

}  // namespace platform
