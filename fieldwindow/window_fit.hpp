#pragma once

// A window kept within the free area of its screen (the screen without task
// bars and docks), frame included: what does not fit is reached by scrolling
// inside the window, never by moving the window off the screen.
//
//   on a free area of 1920 x 1040, a window of 1000 x 760 at (1500, 900)
//                                  -> 1000 x 760, moved to (920 - frame, ...)
//   on 960 x 540 (1920 x 1080 at QT_SCALE_FACTOR=2), 1000 x 760
//                                  -> 960 x 540 less the frame, at the area's corner
//   full screen or maximised       -> unchanged: the screen already decides
//
// Before the window is first shown its frame is not known yet; the margins of
// a common title bar and border stand in for it.

class QWidget;

namespace fieldwindow {

void fitIntoScreen(QWidget& window);

}  // namespace fieldwindow
