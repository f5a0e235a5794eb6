#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// File names as the program's texts carry them, UTF-8 bytes, and back. On
// Linux a name is bytes and passes unchanged, valid UTF-8 or not; on Windows
// it is UTF-16, which std::filesystem would otherwise take from and give to
// the ANSI code page, losing every character outside it.
//   pathText(pathFromText("Übung/Messung ä.png")) -> "Übung/Messung ä.png"
std::string pathText(const std::filesystem::path& path);
std::filesystem::path pathFromText(std::string_view text);

}  // namespace platform
