#pragma once

#include <string>

namespace curvetext {

// The shortest text that reads back to the very same double, with "." and no
// thousands separators whatever the locale, so a spreadsheet or a script gets
// every bit the program computed.
//   57.75 -> "57.75"     1e-5 -> "1e-05"     0.1 -> "0.1"     -0.0 -> "-0"
//   3.98668081396751... -> "3.986680813967518"
std::string shortestText(double value);

}  // namespace curvetext
