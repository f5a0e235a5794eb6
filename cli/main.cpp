// The entry of kreiswellen-cli; everything else is in cli::run.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.hpp"
#include "numbertext/numbertext.hpp"
#include "platform/command_line.hpp"
#include "platform/standard_output.hpp"

int main(int argc, char* argv[]) {
  // Nothing depends on the C locale: numbers use the separator read here, and
  // the reason a file cannot be written is always given in German.
  // Bytes, not text: a PNG may go to standard output, and the tables read the
  // same on every system.
  platform::setBinaryStandardOutput();
  // Standard output into a pipe that closes early is an error said in German
  // and status 1, never a silent end.
  platform::keepRunningOnBrokenPipes();
  const std::vector<std::string> arguments = platform::commandLineArguments(argc, argv);
  const cli::Streams streams = {.outputIsTerminal = ::isatty(STDOUT_FILENO) == 1,
                                 .errorsIsTerminal = ::isatty(STDERR_FILENO) == 1};
  return cli::run(arguments, std::cout, std::cerr, numbertext::systemDecimalSeparator(), streams);
}
