#pragma once

#include <string>
#include <vector>

namespace platform {

// The program's arguments after its name, in UTF-8. Linux hands them over as
// the bytes typed; Windows' argv is in the ANSI code page, so there they are
// read anew from the wide command line, file names with any letters intact.
std::vector<std::string> commandLineArguments(int argc, char* argv[]);

}  // namespace platform
