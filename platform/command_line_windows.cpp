#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "platform/command_line.hpp"
#include "platform/internal/wide_text.hpp"

namespace platform {

std::vector<std::string> commandLineArguments(int argc, char* argv[]) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return {argv + 1, argv + argc};
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(internal::utf8(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

}  // namespace platform
