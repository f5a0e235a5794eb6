#pragma once

// The one character of the decimal separator and the UTF-8 bytes that stand for
// it in a text. Reading and display use the same encoding, so a separator always
// reads back what the display wrote.

#include <string>
#include <string_view>

namespace numbertext::utf8 {

// The UTF-8 bytes of one character. A value that is no Unicode scalar value
// (a surrogate, or above U+10FFFF) stands as U+FFFD, the replacement character.
//   encode(U',')     -> ","
//   encode(U'\u066B') -> "\xD9\xAB"
//   encode(0xD800)   -> "\xEF\xBF\xBD"
std::string encode(char32_t character);

// The first character of a UTF-8 text; 0 for an empty text and for a text that
// does not start with a well-formed sequence (overlong forms and surrogates
// included).
//   decodeFirst(",")          -> U','
//   decodeFirst("\xD9\xAB1")  -> U'\u066B'
//   decodeFirst("\xC0\xAC")   -> 0
//   decodeFirst("")           -> 0
char32_t decodeFirst(std::string_view text);

}  // namespace numbertext::utf8
