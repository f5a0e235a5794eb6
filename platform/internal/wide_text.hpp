#pragma once

// Internal to platform/ on Windows: between the UTF-8 the program speaks and
// the UTF-16 of the Windows API.

#include <string>
#include <string_view>

namespace platform::internal {

std::string utf8(std::wstring_view wide);
std::wstring wide(std::string_view utf8);

}  // namespace platform::internal
