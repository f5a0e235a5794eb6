#pragma once

// The main window on a screen too small for its stored layout (a projector at
// 1024 x 768, or any screen at a scale factor that leaves less room): it goes
// into a scrolling frame that fills the screen's available area, and every
// component is reached by scrolling, by the scroll bars or as the focus moves
// with Tab. Where the layout fits, nothing changes: the window is shown as
// it is, at its stored place, pixel for pixel.
//
// Scrolling rather than scaling the whole form down: the plot's columns are
// its 640 screen points and its rows the pixel heights, which a scale below 1
// would merge, and the 13-pixel texts would become too small to read from the
// back of a classroom; Qt widgets have no exact uniform scale either.
//
//   showFitted(form, {0, 0, 1920, 1080})  -> nullptr; form shown at (166, 115)
//   showFitted(form, {0, 0, 1024, 768})   -> a frame of at most 1024 x 768 with
//                                            the window's title, holding form

#include <QRect>
#include <QScrollArea>
#include <memory>

class QCloseEvent;

namespace ui {

// The outer size of the stored layout, window frame included.
inline constexpr QSize kStoredOuterSize(1059, 728);

class ScrollingFrame : public QScrollArea {
  Q_OBJECT

 public:
  explicit ScrollingFrame(QWidget& form);
  // Gives the form back instead of destroying it: it belongs to its creator.
  ~ScrollingFrame() override;
  ScrollingFrame(const ScrollingFrame&) = delete;
  ScrollingFrame& operator=(const ScrollingFrame&) = delete;

 protected:
  // Closing the frame closes the form, which may stop work of its own.
  void closeEvent(QCloseEvent* event) override;
};

// Shows `form` so that it fits `available`, the screen's area for windows.
// Returns the frame it is shown in, or nullptr when it is shown as it is.
std::unique_ptr<ScrollingFrame> showFitted(QWidget& form, const QRect& available);

}  // namespace ui
