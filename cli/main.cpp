// The entry of kreiswellen-cli; everything else is in cli::run.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.hpp"
#include "numbertext/numbertext.hpp"

int main(int argc, char* argv[]) {
  // Nothing depends on the C locale: numbers use the separator read here, and
  // the reason a file cannot be written is always given in German.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const cli::TStreams streams = {.outputIsTerminal = ::isatty(STDOUT_FILENO) == 1,
                                 .errorsIsTerminal = ::isatty(STDERR_FILENO) == 1};
  return cli::run(arguments, std::cout, std::cerr, numbertext::systemDecimalSeparator(), streams);
}
