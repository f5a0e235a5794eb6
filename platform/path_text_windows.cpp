#include "platform/internal/wide_text.hpp"
#include "platform/path_text.hpp"

namespace platform {

std::string pathText(const std::filesystem::path& path) { return internal::utf8(path.native()); }

std::filesystem::path pathFromText(std::string_view text) { return std::filesystem::path(internal::wide(text)); }

}  // namespace platform
