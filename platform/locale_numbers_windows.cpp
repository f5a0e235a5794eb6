#include <windows.h>

#include <iterator>
#include <string_view>

#include "platform/internal/wide_text.hpp"
#include "platform/locale_numbers.hpp"

namespace platform {

namespace {

std::string decimalSymbolOf(const wchar_t* windowsName) {
  wchar_t symbol[8];  // at most four characters by the API's rules, and the end
  if (::GetLocaleInfoEx(windowsName, LOCALE_SDECIMAL, symbol, static_cast<int>(std::size(symbol))) == 0) return {};
  return internal::utf8(symbol);
}

}  // namespace

std::string decimalSymbol(const char* localeName) {
  const std::string_view name(localeName);
  if (name == "C" || name == "POSIX" || name.starts_with("C.")) return ".";
  // "de_DE.UTF-8@euro" -> "de-DE": Windows names a locale by language and region.
  std::wstring windowsName;
  for (const char c : name.substr(0, name.find_first_of(".@"))) {
    if (static_cast<unsigned char>(c) >= 0x80) return {};
    windowsName.push_back(c == '_' ? L'-' : static_cast<wchar_t>(c));
  }
  if (windowsName.empty()) return {};
  return decimalSymbolOf(windowsName.c_str());
}

std::string userDecimalSymbol() { return decimalSymbolOf(LOCALE_NAME_USER_DEFAULT); }

}  // namespace platform
