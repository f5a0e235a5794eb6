#pragma once

// Runs the command-line tool in this process, for the tests of cli_test and
// cli_files_test.

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.hpp"

namespace cli_run {

struct Result {
  int status;
  std::string out;
  std::string err;
};

inline Result runCli(const std::vector<std::string>& arguments, char32_t localeSeparator = U',') {
  std::ostringstream out;
  std::ostringstream err;
  const int status = cli::run(arguments, out, err, localeSeparator);
  return {status, out.str(), err.str()};
}

}  // namespace cli_run
