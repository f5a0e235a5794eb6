#pragma once

namespace ui {

// The main window's fixed layout leaves each label the width of its text in
// bold Arial at the font's design widths. Where the system's rendering would
// widen texts beyond that, the application's font asks for unhinted text, so
// that labels keep their widths and never run into their neighbours or out of
// the window. Elsewhere nothing changes. Call once, after the QApplication
// exists and before the first window.
void useDesignWidths();

}  // namespace ui
