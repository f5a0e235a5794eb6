#include <langinfo.h>
#include <locale.h>

#include "platform/locale_numbers.hpp"

namespace platform {

std::string decimalSymbol(const char* localeName) {
  // A locale object of our own: the process locale, which the window toolkit
  // sets, stays untouched.
  const locale_t numeric = ::newlocale(LC_NUMERIC_MASK, localeName, static_cast<locale_t>(nullptr));
  if (numeric == static_cast<locale_t>(nullptr)) return {};
  std::string symbol = ::nl_langinfo_l(RADIXCHAR, numeric);
  ::freelocale(numeric);
  return symbol;
}

std::string userDecimalSymbol() { return "."; }

}  // namespace platform
