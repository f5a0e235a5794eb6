#include "platform/error_text.hpp"

namespace platform {

std::string errorBoxText(std::string_view message) {
  std::string text;
  text.reserve(message.size() + 1);
  text = message;
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace platform
