#include "curvetext/shortest_text.hpp"

#include <charconv>

namespace curvetext {

std::string shortestText(double value) {
  // 24 characters hold the longest shortest form of a double ("-2.2250738585072014e-308").
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

}  // namespace curvetext
