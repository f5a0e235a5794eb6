// The entry of kreiswellen-cli; everything else is in cli::run.
#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.hpp"
#include "numbertext/numbertext.hpp"

int main(int argc, char* argv[]) {
  // Only the system's messages (the reason a file cannot be written) follow
  // the user's language; numbers never depend on the C locale.
  std::setlocale(LC_MESSAGES, "");
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  return cli::run(arguments, std::cout, std::cerr, numbertext::systemDecimalSeparator());
}
