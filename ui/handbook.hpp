#pragma once

// The German handbook, a folder of HTML and pictures, shown in the system's
// browser. It is looked for where each way of installing puts it, beside the
// program's folder: the Debian package (../share/kreiswellen/handbuch), the
// Windows folder (handbuch/ beside the program), and this build's source tree.
//
//   handbookPath()   -> "/usr/share/kreiswellen/handbuch/index.html" for
//                       /usr/bin/kreiswellen; empty when none is there
//   handbookPathFor("/opt/k/usr/bin", "")
//                    -> "/opt/k/usr/share/kreiswellen/handbuch/index.html"
//                       where the package was unpacked under /opt/k
//   openHandbook(w)  -> the browser opens it; a box says so when it cannot

#include <QString>

class QWidget;

namespace ui {

QString handbookPath();
// The same for a program in `programFolder`, with `sourceHandbook` (this
// build's, or empty) last.
QString handbookPathFor(const QString& programFolder, const QString& sourceHandbook);

void openHandbook(QWidget* parent);

}  // namespace ui
