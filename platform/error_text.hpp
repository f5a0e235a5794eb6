#pragma once

#include <string>
#include <string_view>

namespace platform {

// The text of the error box for a failed command: the message, with a "."
// appended unless the message is empty or its last byte has a code of 46 ('.')
// or lower. The UTF-8 bytes of a non-ASCII letter are all above 46, so an
// umlaut at the end gets the period, as a letter does.
//   "Gleitkommaüberlauf"                -> "Gleitkommaüberlauf."
//   "'' ist kein gültiger Integerwert"  -> "'' ist kein gültiger Integerwert."
//   "Fertig."  -> "Fertig."     "Wert: 5" -> "Wert: 5."    "" -> ""
//   "Zähler ü" -> "Zähler ü."   "Ende -"  -> "Ende -"
std::string errorBoxText(std::string_view message);

}  // namespace platform
