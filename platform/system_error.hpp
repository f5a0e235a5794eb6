#pragma once

#include <string>

namespace platform {

// The system's reason for a failed call, in German whatever the user's
// language: glibc's own translation of the error number, read through a
// German locale of its own so the process's locale is never touched.
//   systemErrorText(ENOENT) -> "Datei oder Verzeichnis nicht gefunden"
//   systemErrorText(EACCES) -> "Keine Berechtigung"
//   systemErrorText(EISDIR) -> "Ist ein Verzeichnis"
// Needs a German locale (de_DE.UTF-8 or another de_*) and glibc's German
// message catalogue; without them the untranslated text is all there is.
// LANGUAGE, when set, still takes precedence inside glibc.
// On Windows the number is taken as the system error it stands for, and the
// text is that of windowsErrorText.
std::string systemErrorText(int errorNumber);

#ifdef _WIN32
// The reason for a Windows error code (GetLastError) in the system's German
// text, without the final period; in the user's language where Windows has no
// German texts installed.
//   windowsErrorText(ERROR_FILE_NOT_FOUND) -> "Datei nicht gefunden" (Wine's German
//   text; a German Windows words it in its own way)
std::string windowsErrorText(unsigned long code);
#endif

}  // namespace platform
