#pragma once

// What the command-line tool echoes of a typed text goes to a terminal, which
// would act on the escape sequences in it. Control characters and bytes that
// are no UTF-8 are shown as escapes instead; every other character, umlauts
// and other scripts included, stays as it is.
//   "'4' ist kein gültiger Integerwert."  -> unchanged
//   "a\x1b[2Jb"     -> "a\\x1b[2Jb"
//   "x\ny"          -> "x\\x0ay"
//   "a\xffb"        -> "a\\xffb"   (no UTF-8)
//   "\u0085"        -> "\\u0085"   (a control character beyond ASCII)

#include <string>
#include <string_view>

namespace cli {

std::string visibleText(std::string_view text);

}  // namespace cli
