#include "platform/command_line.hpp"

namespace platform {

std::vector<std::string> commandLineArguments(int argc, char* argv[]) { return {argv + 1, argv + argc}; }

}  // namespace platform
