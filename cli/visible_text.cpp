#include "cli/visible_text.hpp"

#include <cstdio>

#include "numbertext/utf8.hpp"

namespace cli {

namespace {

// The length of the well-formed UTF-8 sequence `text` starts with; 0 if none.
std::size_t sequenceLength(std::string_view text) {
  const char32_t character = numbertext::utf8::decodeFirst(text);
  if (character == 0) return 0;
  return numbertext::utf8::encode(character).size();
}

std::string escape(const char* format, unsigned value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

}  // namespace

std::string visibleText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = sequenceLength(text);
    if (length == 0) {
      shown += escape("\\x%02x", lead);
      text.remove_prefix(1);
      continue;
    }
    const char32_t character = numbertext::utf8::decodeFirst(text);
    if (character < 0x20 || character == 0x7F) {
      shown += escape("\\x%02x", static_cast<unsigned>(character));
    } else if (character >= 0x80 && character <= 0x9F) {
      shown += escape("\\u%04x", static_cast<unsigned>(character));
    } else {
      shown.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return shown;
}

}  // namespace cli
