// Drives the command-line tool in-process with random argument lists: it must
// never crash, must end with status 0, 1 or 2 and keep its promises for each
// (usage errors and failures print nothing on standard output, successes
// nothing on standard error), must never echo a control character or a byte
// that is no UTF-8 to the terminal, and must leave the floating-point control
// word as it found it.
//
// Input layout: byte 0 picks the locale's separator (',' or '.'); the rest is
// the arguments, separated by NUL bytes. Files are written into a folder of
// the fuzzer's own, which is the working directory and is emptied after each
// run: absolute names and names that climb out of it are made relative.
// Source counts beyond a few dozen are left out, as their computation takes
// long without reaching code that small counts do not.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.hpp"
#include "cli/cli.hpp"
#include "numbertext/numbertext.hpp"
#include "numbertext/utf8.hpp"
#include "platform/exceptions.hpp"
#include "platform/fpu.hpp"

namespace {

constexpr std::int32_t kLargestSourceCount = 64;
constexpr std::size_t kMostArguments = 16;

void check(bool condition) {
  if (!condition) std::abort();
}

const std::filesystem::path& workFolder() {
  static const std::filesystem::path folder = [] {
    char pattern[] = "/tmp/kreiswellen-cli-fuzz-XXXXXX";
    check(::mkdtemp(pattern) != nullptr);
    check(::chdir(pattern) == 0);
    return std::filesystem::path(pattern);
  }();
  return folder;
}

// Keeps a file name inside the work folder: no leading "/", no "..".
std::string insideWorkFolder(std::string name) {
  while (name.starts_with('/')) name.erase(0, 1);
  for (std::size_t at = name.find(".."); at != std::string::npos; at = name.find("..")) name[at] = '_';
  return name;
}

// Rewrites what names an output file: "--png NAME" and "--png=NAME".
void confineOutputs(std::vector<std::string>& arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--") return;
    if (arguments[i] == "--png" && i + 1 < arguments.size()) {
      arguments[i + 1] = insideWorkFolder(arguments[i + 1]);
      ++i;
    } else if (arguments[i].starts_with("--png=")) {
      arguments[i] = "--png=" + insideWorkFolder(arguments[i].substr(6));
    }
  }
}

bool tooManySources(const std::vector<std::string>& arguments) {
  const cli::TParsed parsed = cli::parseArguments(arguments);
  const auto* options = std::get_if<cli::TOptions>(&parsed);
  if (options == nullptr) return false;
  try {
    const std::int64_t count = numbertext::parseInteger(options->values[0]);
    return count > kLargestSourceCount || count < -kLargestSourceCount;
  } catch (const platform::EConvertError&) {
    return false;
  }
}

// Only line ends are control characters in what the tool writes to stderr,
// and all of it is UTF-8.
bool safeForTerminal(std::string_view text) {
  while (!text.empty()) {
    const char32_t character = numbertext::utf8::decodeFirst(text);
    if (character == 0) return false;
    if ((character < 0x20 && character != '\n') || (character >= 0x7F && character <= 0x9F)) return false;
    text.remove_prefix(numbertext::utf8::encode(character).size());
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path& folder = workFolder();
  if (size == 0) return 0;
  const char32_t separator = (data[0] & 1) != 0 ? U'.' : U',';
  std::vector<std::string> arguments;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  for (std::size_t start = 0; start <= rest.size() && arguments.size() < kMostArguments;) {
    const std::size_t end = std::min(rest.find('\0', start), rest.size());
    arguments.emplace_back(rest.substr(start, end - start));
    start = end + 1;
  }
  confineOutputs(arguments);
  if (tooManySources(arguments)) return 0;

  const platform::fpu::ScopedEnvironment environment;
  std::ostringstream out;
  std::ostringstream err;
  const int status = cli::run(arguments, out, err, separator);
  check(platform::fpu::controlWord() == platform::fpu::kExtendedControlWord);

  const std::string printed = out.str();
  const std::string complaint = err.str();
  check(safeForTerminal(complaint));
  switch (status) {
    case cli::kSuccess:
      check(complaint.empty());
      break;
    case cli::kFailure:
      check(printed.empty() && !complaint.empty() && complaint.back() == '\n');
      break;
    case cli::kUsage:
      check(printed.empty() && complaint.starts_with("kreiswellen-cli: ") &&
            complaint.find("Aufruf: kreiswellen-cli") != std::string::npos);
      break;
    default:
      check(false);
  }

  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
    std::filesystem::remove_all(entry.path(), ignored);
  }
  return 0;
}
