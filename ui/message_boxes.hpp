#pragma once

// The program's two kinds of modal box: the error box that ends a failed
// command, and the information box of the explanation buttons. Both show their
// text as plain text, never as rich text, with a single OK button.

#include <QString>
#include <exception>
#include <string>
#include <string_view>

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

// The error box's text: the message, with a "." appended unless the message is
// empty or its last byte has a code of 46 ('.') or lower. UTF-8 bytes of a
// non-ASCII letter are all above 46, so an umlaut at the end gets the period.
//   "Gleitkommaüberlauf"          -> "Gleitkommaüberlauf."
//   "'' ist kein gültiger Integerwert" -> "'' ist kein gültiger Integerwert."
//   "Fertig."  -> "Fertig."     "Zahl 5" -> "Zahl 5."     "" -> ""
//   "Zähler ü" -> "Zähler ü."   "Ende -" -> "Ende -"      "Zitat '" -> "Zitat '"
std::string errorBoxText(std::string_view message);

// Shows the modal error box for a failed command (critical icon, one OK
// button, the application title of the running program) and returns when it
// is closed.
void showErrorBox(QWidget* parent, const std::exception& error);

// Shows one explanation text (information icon, one OK button) and returns
// when the box is closed.
void showInfoBox(QWidget* parent, const InfoMessage& message);

}  // namespace ui
