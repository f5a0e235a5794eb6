#include "platform/path_text.hpp"

namespace platform {

std::string pathText(const std::filesystem::path& path) { return path.native(); }

std::filesystem::path pathFromText(std::string_view text) { return std::filesystem::path(std::string(text)); }

}  // namespace platform
