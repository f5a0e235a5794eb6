#include <cstdlib>
#include <initializer_list>
#include <string>

#include "numbertext/numbertext.hpp"
#include "numbertext/utf8.hpp"
#include "platform/locale_numbers.hpp"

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
  const std::string symbol = name == nullptr ? platform::userDecimalSymbol() : platform::decimalSymbol(name);
  const char32_t first = utf8::decodeFirst(symbol);
  return first == 0 ? U'.' : first;
}

}  // namespace numbertext
