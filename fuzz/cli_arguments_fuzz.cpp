// Drives the command-line tool in-process with random argument lists: it must
// never crash, must end with status 0, 1 or 2 and keep its promises for each
// (usage errors and failures print nothing on standard output, successes
// nothing on standard error but the one line that says a source count was
// computed as another), must never echo a control character or a byte
// that is no UTF-8 to the terminal, and must leave the floating-point control
// word as it found it.
//
// Input layout: byte 0 picks the locale's separator (',' or '.'); the rest is
// the arguments, separated by NUL bytes. Files are written into a folder of
// the fuzzer's own, which is emptied after each run that named a file:
// absolute names and names that climb out of it are made relative to it.
//
// One offscreen application serves the whole process, as starting a platform
// for each run that draws text would cost more than the run. Two kinds of
// argument list are left out, because their cost grows with a size the
// handling of the arguments does not depend on; every other list runs the
// whole command. Both are counted and the counts printed at exit:
// - a source count beyond kLargestSourceCount either way: the curve costs a
//   sum over the sources at each of 640 points (for an arrangement, the
//   slits, the sources per slit and its points, see tooManySources);
// - a field picture of more than kLargestFieldPixels pixels, which is the
//   default 640 x 400 unless --groesse makes it small: each pixel is a sum
//   over the sources.

#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/arguments.hpp"
#include "cli/cli.hpp"
#include "exact/fpu.hpp"
#include "numbertext/numbertext.hpp"
#include "numbertext/utf8.hpp"
#include "platform/exceptions.hpp"

namespace {

constexpr std::int32_t kLargestSourceCount = 8;
constexpr int kLargestFieldPixels = 64 * 64;
constexpr std::size_t kMostArguments = 16;
constexpr std::int32_t kMostArrangementPoints = 1000;

struct Counts {
  unsigned long long inputs = 0;
  unsigned long long commands = 0;
  unsigned long long manySources = 0;
  unsigned long long largeField = 0;
};

Counts counts;

void check(bool condition) {
  if (!condition) std::abort();
}

const std::string& workFolder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/kreiswellen-cli-fuzz-XXXXXX";
    check(::mkdtemp(pattern) != nullptr);
    return std::string(pattern);
  }();
  return folder;
}

void report() {
  std::fprintf(stderr,
               "cli_arguments_fuzz: %llu inputs, %llu ran the whole command, skipped: %llu for the source "
               "count, %llu for the field size\n",
               counts.inputs, counts.commands, counts.manySources, counts.largeField);
  std::error_code ignored;
  std::filesystem::remove_all(workFolder(), ignored);
}

// A file name inside the work folder: no leading "/", no "..". "-" (standard
// output) and the empty name (a usage error) stay as they are.
std::string insideWorkFolder(std::string name) {
  if (name.empty() || name == "-") return name;
  while (name.starts_with('/')) name.erase(0, 1);
  for (std::size_t at = name.find(".."); at != std::string::npos; at = name.find("..")) name[at] = '_';
  return workFolder() + '/' + name;
}

// Rewrites what names a file: "--png NAME", "--png=NAME" and the same for
// --feld and for the lesson file read by --aufbau (which so finds at most a
// picture of an earlier option, and is refused).
void confineOutputs(std::vector<std::string>& arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--") return;
    for (const std::string option : {"--png", "--feld", "--aufbau"}) {
      if (arguments[i] == option && i + 1 < arguments.size()) {
        arguments[i + 1] = insideWorkFolder(arguments[i + 1]);
        ++i;
        break;
      }
      if (arguments[i].starts_with(option + '=')) {
        arguments[i] = option + '=' + insideWorkFolder(arguments[i].substr(option.size() + 1));
        break;
      }
    }
  }
}

bool writesFile(const std::optional<cli::OutputName>& output) {
  if (!output || output->standardOutput()) return false;
  check(output->name.starts_with(workFolder() + '/'));
  return true;
}

// An arrangement costs K * M * P source steps: its slits and sources per slit
// are held to kLargestSourceCount, a width only with M given (the default M
// grows with b / lambda), and its points to kMostArrangementPoints.
bool tooManySources(const cli::Options& options) {
  const auto beyond = [](const std::string& text, std::int64_t limit) {
    try {
      const std::int64_t count = numbertext::parseInteger(text);
      return count > limit || count < -limit;
    } catch (const platform::EConvertError&) {
      return false;
    }
  };
  if (options.lessonFile) return false;
  if (beyond(options.values[0], kLargestSourceCount)) return true;
  if (!options.arrangement) return false;
  if (options.slitWidth && !options.sourcesPerSlit) return true;
  return (options.sourcesPerSlit && beyond(*options.sourcesPerSlit, kLargestSourceCount)) ||
         (options.pointCount && beyond(*options.pointCount, kMostArrangementPoints));
}

std::size_t encodedLength(char32_t character) {
  if (character < 0x80) return 1;
  if (character < 0x800) return 2;
  return character < 0x10000 ? 3 : 4;
}

// Only line ends are control characters in what the tool writes to stderr,
// and all of it is UTF-8.
bool safeForTerminal(std::string_view text) {
  while (!text.empty()) {
    const char32_t character = numbertext::utf8::decodeFirst(text);
    if (character == 0) return false;
    if ((character < 0x20 && character != '\n') || (character >= 0x7F && character <= 0x9F)) return false;
    text.remove_prefix(encodedLength(character));
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static char name[] = "cli_arguments_fuzz";
  static char* argv[] = {name, nullptr};
  static int argc = 1;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static const std::unique_ptr<QGuiApplication> application = std::make_unique<QGuiApplication>(argc, argv);
  workFolder();
  std::atexit(report);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ++counts.inputs;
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

  bool written = false;
  const cli::Parsed parsed = cli::parseArguments(arguments);
  if (const auto* options = std::get_if<cli::Options>(&parsed)) {
    if (tooManySources(*options)) {
      ++counts.manySources;
      return 0;
    }
    if (options->field && options->fieldWidth * options->fieldHeight > kLargestFieldPixels) {
      ++counts.largeField;
      return 0;
    }
    written = writesFile(options->png) || writesFile(options->field);
  }

  ++counts.commands;
  const exact::fpu::ScopedEnvironment environment;
  std::ostringstream out;
  std::ostringstream err;
  const int status = cli::run(arguments, out, err, separator);
  check(exact::fpu::controlWord() == exact::fpu::kExtendedControlWord);

  const std::string printed = out.str();
  const std::string complaint = err.str();
  check(safeForTerminal(complaint));
  switch (status) {
    case cli::kSuccess:
      check(complaint.empty() || (complaint.starts_with("kreiswellen-cli: Hinweis: ") &&
                                  complaint.find('\n') == complaint.size() - 1));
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

  if (written) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(workFolder(), ignored)) {
      std::filesystem::remove_all(entry.path(), ignored);
    }
  }
  return 0;
}
