#pragma once

// Conversions between the texts of the input and output fields and numbers.
// Texts are UTF-8. Nothing here depends on the process's C locale.

#include <cstdint>
#include <string>
#include <string_view>

namespace numbertext {

// The integer conversion of the source count field.
// Throws platform::EConvertError "'<text>' ist kein gültiger Integerwert".
std::int32_t parseInteger(std::string_view text);

// The decimal conversion of the four length fields, into extended precision.
// Throws platform::EConvertError "'<text>' ist kein gültiger Gleitkommawert".
long double parseDecimal(std::string_view text, char32_t separator);

// The general number display with at most 15 significant digits. Never throws.
std::string formatNumber(long double value, char32_t separator);

// The first character of the decimal symbol of the user's numeric locale;
// '.' when it cannot be read.
char32_t systemDecimalSeparator();

}  // namespace numbertext
