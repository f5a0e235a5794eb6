#pragma once

// The German handbook, a folder of HTML and pictures, shown in the system's
// browser. It is looked for where each way of installing puts it, beside the
// program's folder: the Debian package (../share/kreiswellen/handbuch), the
// Windows folder (handbuch/ beside the program), and this build's source tree.
//
//   handbookPath()   -> "/usr/share/kreiswellen/handbuch/index.html" for
//                       /usr/bin/kreiswellen; empty when none is there
//   openHandbook(w)  -> the browser opens it; a box says so when it cannot

#include <QString>

class QWidget;

namespace ui {

QString handbookPath();

void openHandbook(QWidget* parent);

}  // namespace ui
