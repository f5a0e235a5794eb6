#include <langinfo.h>
#include <locale.h>

#include <cstdlib>

#include "numbertext/numbertext.hpp"
#include "numbertext/utf8.hpp"

namespace numbertext {
namespace {

// The locale name that governs numbers, in the order POSIX gives the variables;
// an empty variable counts as unset.
const char* numericLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return nullptr;
}

}  // namespace

char32_t systemDecimalSeparator() {
  const char* name = numericLocaleName();
  if (name == nullptr) return U'.';
  // A locale object of our own: the process locale, which the window toolkit
  // sets, stays untouched and does not affect the answer.
  const locale_t numeric = ::newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
  if (numeric == static_cast<locale_t>(nullptr)) return U'.';
  const char32_t first = utf8::decodeFirst(::nl_langinfo_l(RADIXCHAR, numeric));
  ::freelocale(numeric);
  return first == 0 ? U'.' : first;
}

}  // namespace numbertext
