#pragma once

#include <string>

namespace platform {

// The decimal symbol (UTF-8) of the locale with the given POSIX name, such as
// "de_DE.UTF-8", read without touching the process locale; empty when the
// system does not know the locale. Windows takes the language and region of
// the name ("de_DE" -> "de-DE"); "C" and "POSIX" are the point everywhere.
//   decimalSymbol("de_DE.UTF-8") -> ","     decimalSymbol("C") -> "."
//   decimalSymbol("xx_NOWHERE")  -> ""
std::string decimalSymbol(const char* localeName);

// The decimal symbol the user chose for the system when no locale variable
// says otherwise: Windows' regional settings; "." on POSIX systems, whose
// default locale is "C".
std::string userDecimalSymbol();

}  // namespace platform
