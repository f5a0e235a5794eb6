#include "platform/system_error.hpp"

#include <clocale>
#include <cstring>
#include <locale.h>

namespace platform {

namespace {

// Messages come from the catalogue of LC_MESSAGES, converted to the character
// set of LC_CTYPE: both must be German and UTF-8.
locale_t germanMessages() {
  static const locale_t locale = [] {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_AT.UTF-8", "de_CH.UTF-8", "de_LU.UTF-8",
                             "de_BE.UTF-8", "de_LI.UTF-8", "de_IT.UTF-8"}) {
      if (const locale_t found = newlocale(LC_CTYPE_MASK | LC_MESSAGES_MASK, name, locale_t{})) return found;
    }
    return locale_t{};
  }();
  return locale;
}

}  // namespace

std::string systemErrorText(int errorNumber) {
  if (const locale_t german = germanMessages()) return strerror_l(errorNumber, german);
  char buffer[256];
  return strerror_r(errorNumber, buffer, sizeof buffer);
}

}  // namespace platform
