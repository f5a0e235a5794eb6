#pragma once

// The program's two kinds of modal box: the error box that ends a failed
// command, and the information box of the explanation buttons. Both show their
// text as plain text, never as rich text, with a single OK button. A text too
// long for a label (more than 2000 characters or 30 lines, such as a pasted
// million digits quoted by the conversion error) is shown whole, exactly as
// typed, in a scrolling view that keeps the box within the screen and opens
// at once; text() is the whole text either way.

#include <QString>
#include <exception>

#include "ui/info_texts.hpp"

class QWidget;

namespace ui {

// The application title: the program file's name without its directory, cut
// before its first ".", every character after the first in lower case.
//   "/usr/bin/kreiswellen"      -> "kreiswellen"
//   "/opt/KreisWellen.bin.exe"  -> "Kreiswellen"
//   "C.exe"                     -> "C"
//   ".hidden"                   -> ""
QString applicationTitle(const QString& programPath);

// Shows the modal error box for a failed command (critical icon, one OK
// button, the application title of the running program, the text of
// platform::errorBoxText) and returns when it is closed.
void showErrorBox(QWidget* parent, const std::exception& error);

// Shows one explanation text (information icon, one OK button) and returns
// when the box is closed.
void showInfoBox(QWidget* parent, const InfoMessage& message);

}  // namespace ui
