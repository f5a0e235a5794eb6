// The command-line tool's saves on a POSIX system: pipes, devices, links,
// permissions, names of open files, names that are bytes, the system's
// German reasons.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli_run.hpp"

namespace {

using cli_run::Result;
using cli_run::runCli;

// A folder of its own for each test, removed afterwards.
class CliFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kreiswellen-cli-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    directory = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(directory); }

  static std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static bool isPng(std::string_view bytes) { return bytes.starts_with("\x89PNG\r\n\x1a\n") && bytes.size() > 1000; }

  std::filesystem::path directory;
};

const std::vector<std::string> kDefaultValues = {"4", "0,25", "100", "1", "0,125"};

std::vector<std::string> withDefaults(std::vector<std::string> options) {
  options.insert(options.end(), kDefaultValues.begin(), kDefaultValues.end());
  return options;
}

// What is waiting in a pipe opened without blocking.
std::string drain(int fd) {
  std::string bytes;
  char buffer[4096];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(got));
  return bytes;
}

TEST_F(CliFiles, APipeIsWrittenToAndStaysAPipe) {
  const std::filesystem::path pipe = directory / "f";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Held open for reading and writing, so opening it never blocks, and the
  // image (a few KB) waits in its buffer.
  const int fd = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  const Result result = runCli(withDefaults({"--png", pipe.string()}));
  const std::string received = drain(fd);
  ::close(fd);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  EXPECT_TRUE(isPng(received));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory), {}), 1);  // no temporary left
}

TEST_F(CliFiles, ADeviceIsWrittenToAndStaysADevice) {
  // The null device's numbers, on a node of our own: never the system's /dev/null.
  const std::filesystem::path device = directory / "null";
  if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
    GTEST_SKIP() << "creating a device node needs root";
  }
  const Result result = runCli(withDefaults({"--png", device.string()}));
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(std::filesystem::is_character_file(device));
}

TEST_F(CliFiles, ALinkIsFollowedAndStaysALink) {
  const std::filesystem::path target = directory / "ziel.png";
  const std::filesystem::path link = directory / "link.png";
  const std::filesystem::path dangling = directory / "neu.png";
  std::ofstream(target) << "alt";
  std::filesystem::create_symlink("ziel.png", link);
  std::filesystem::create_symlink("noch-nicht-da.png", dangling);
  for (const auto& name : {link, dangling}) {
    SCOPED_TRACE(name.string());
    const Result result = runCli(withDefaults({"--png", name.string()}));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(std::filesystem::is_symlink(name));
    EXPECT_TRUE(isPng(contents(name)));
  }
  EXPECT_TRUE(isPng(contents(target)));
  EXPECT_TRUE(std::filesystem::is_regular_file(directory / "noch-nicht-da.png"));
}

TEST_F(CliFiles, AnExistingFileIsReplacedWholeAndKeepsItsPermissions) {
  const std::filesystem::path file = directory / "plot.png";
  std::ofstream(file) << "alt";
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  const Result result = runCli(withDefaults({"--png", file.string()}));
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(isPng(contents(file)));
  struct stat status;
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory), {}), 1);
}

TEST_F(CliFiles, ADashIsStandardOutput) {
  // So are the names of standard output: the text output gives way to the
  // picture, as with "-", instead of following it into the same stream.
  for (const char* name : {"-", "/dev/stdout", "/dev/fd/1"}) {
    for (const char* option : {"--png", "--feld"}) {
      SCOPED_TRACE(std::string(option) + " " + name);
      const Result result = runCli(withDefaults({option, name}));
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_TRUE(isPng(result.out));
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory), {}), 0);
    }
  }
  // A file of that name is still reachable as "./-".
  const std::filesystem::path dashFile = directory / "-";
  EXPECT_EQ(runCli(withDefaults({"--png", dashFile.string()})).status, 0);
  EXPECT_TRUE(isPng(contents(dashFile)));
  // And the maxima table cannot share standard output with a picture there.
  const Result both = runCli({"--maxima", "--png", "/dev/stdout", "4", "0,25", "100", "1", "0,125"});
  EXPECT_EQ(both.status, 2);
  EXPECT_EQ(both.out, "");
  EXPECT_NE(both.err.find("Aufruf: kreiswellen-cli"), std::string::npos);
}

// A pipe whose reader has gone: its name as this process knows it. SIGPIPE
// keeps its default, so a write that let it through would end the test.
class ClosedPipe {
 public:
  ClosedPipe() {
    ::signal(SIGPIPE, SIG_DFL);
    if (::pipe(ends_) == 0) ::close(ends_[0]);
  }
  ~ClosedPipe() { ::close(ends_[1]); }
  std::string name() const { return "/dev/fd/" + std::to_string(ends_[1]); }

 private:
  int ends_[2] = {-1, -1};
};

// Everything is computed, and every file made ready, before any output
// changes, and a failure at any step, also once the plot is in place, gives it
// its old content back: a command that fails leaves every output as it was,
// writes no text and leaves no temporary file.
TEST_F(CliFiles, AFailingCommandLeavesEveryOutputAsItWas) {
  const std::filesystem::path png = directory / "ok.png";
  const std::string field = (directory / "feld.png").string();
  const ClosedPipe closed;
  struct Row {
    const char* name;
    std::vector<std::string> arguments;
    bool fullOutput;
  };
  const Row rows[] = {
      {"the field overflows", {"--feld", field, "4", "0,25", "100", "1E307", "0,125"}, false},
      {"the field cannot be saved", withDefaults({"--feld", (directory / "fehlt" / "f.png").string()}), false},
      {"the table meets a full device", withDefaults({"--tabelle"}), true},
      {"the field meets a full device", withDefaults({"--feld", "/dev/full"}), false},
      {"the field meets a pipe without a reader", withDefaults({"--feld", closed.name()}), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::ofstream(png) << "alt";
    std::vector<std::string> arguments = {"--png", png.string()};
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    struct FullDevice : std::streambuf {
      int_type overflow(int_type) override { return traits_type::eof(); }
      std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
    } full;
    std::ostringstream text;
    std::ostream out(row.fullOutput ? static_cast<std::streambuf*>(&full) : text.rdbuf());
    std::ostringstream err;
    EXPECT_EQ(cli::run(arguments, out, err, U','), 1);
    EXPECT_TRUE(contents(png) == "alt") << "the plot was replaced";
    EXPECT_EQ(text.str(), "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory), {}), 1) << err.str();
  }
}

// A broken pipe is a German reason and status 1, before or after a file in
// the command, and the file is as it was: not there, no temporary beside it.
TEST_F(CliFiles, ABrokenPipeIsAFailedSaveAndTheFileStaysAsItWas) {
  const ClosedPipe closed;
  const std::string field = (directory / "f.png").string();
  const Result result = runCli(withDefaults({"--png", closed.name(), "--feld", field}));
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Die Datei „" + closed.name() +
                            "“ kann nicht gespeichert werden: Datenübergabe unterbrochen (broken pipe)\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory), {}), 0);
}

// The program itself, its standard output a pipe nobody reads any more: the
// German line and status 1, not a silent end by SIGPIPE (which the child gets
// with its default, as from a shell).
TEST_F(CliFiles, StandardOutputIntoAClosedPipeIsAGermanErrorAndStatusOne) {
  int output[2];
  int errors[2];
  ASSERT_EQ(::pipe(output), 0);
  ASSERT_EQ(::pipe(errors), 0);
  ::close(output[0]);
  const pid_t child = ::fork();
  if (child == 0) {
    ::signal(SIGPIPE, SIG_DFL);
    ::dup2(output[1], STDOUT_FILENO);
    ::dup2(errors[1], STDERR_FILENO);
    ::close(errors[0]);
    const std::string png = (directory / "plot.png").string();
    ::execl(KREISWELLEN_CLI, "kreiswellen-cli", "-d", ",", "--png", png.c_str(), "--tabelle", "4", "0,25", "100", "1",
            "0,125", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(output[1]);
  ::close(errors[1]);
  std::string said;
  char buffer[256];
  for (ssize_t got; (got = ::read(errors[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(got));
  ::close(errors[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(said, "kreiswellen-cli: Die Ausgabe kann nicht geschrieben werden.\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory), {}), 0);
}

// Two outputs into one file are refused however the names reach it: through a
// link whose target does not exist yet, absolute or relative, or a relative
// name of the same place.
TEST_F(CliFiles, TwoOutputsIntoOneFileAreRefusedThroughEveryLink) {
  std::filesystem::create_directory(directory / "unter");
  std::filesystem::create_symlink(directory / "a.png", directory / "absolut.png");
  std::filesystem::create_symlink("a.png", directory / "relativ.png");
  std::filesystem::create_symlink("../a.png", directory / "unter" / "hinauf.png");
  for (const char* other : {"absolut.png", "relativ.png", "unter/hinauf.png", "unter/../a.png"}) {
    SCOPED_TRACE(other);
    const std::string second = (directory / other).string();
    const Result result = runCli(withDefaults({"--png", (directory / "a.png").string(), "--feld", second}));
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.err.starts_with("kreiswellen-cli: --png und --feld können nicht in dieselbe Datei „" + second +
                                       "“ schreiben.\n"))
        << result.err;
    EXPECT_FALSE(std::filesystem::exists(directory / "a.png"));
    std::filesystem::remove(directory / "a.png");
  }
}

TEST_F(CliFiles, NamesAreBytes) {
  const std::string name = (directory / "a\xff.png").string();
  const Result result = runCli(withDefaults({"--png", name}));
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(isPng(contents(name)));
  EXPECT_FALSE(std::filesystem::exists(directory / "a\xef\xbf\xbd.png"));
}

TEST_F(CliFiles, TheReasonIsGerman) {
  // glibc's catalogue follows LANGUAGE before the locale it is given.
  ::unsetenv("LANGUAGE");
  std::ofstream(directory / "datei") << "x";
  struct Row {
    std::filesystem::path path;
    std::string reason;
  };
  const Row rows[] = {
      {directory / "fehlt" / "plot.png", "Datei oder Verzeichnis nicht gefunden"},
      {directory, "Ist ein Verzeichnis"},
      {directory / "datei" / "plot.png", "Ist kein Verzeichnis"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path.string());
    const Result result = runCli(withDefaults({"--png", row.path.string()}));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "Die Datei „" + row.path.string() + "“ kann nicht gespeichert werden: " + row.reason + ".\n");
  }
  if (::geteuid() != 0) {
    ASSERT_EQ(::chmod(directory.c_str(), 0500), 0);
    const std::filesystem::path denied = directory / "plot.png";
    const Result result = runCli(withDefaults({"--png", denied.string()}));
    EXPECT_EQ(result.err, "Die Datei „" + denied.string() + "“ kann nicht gespeichert werden: Keine Berechtigung.\n");
    ::chmod(directory.c_str(), 0700);
  }
}

}  // namespace

namespace {

// The installed program run with one of its standard streams on a terminal
// (a pseudo-terminal of the test's own) and the other into `file`: its exit
// status, and what reached the terminal.
struct TerminalRun {
  int status = -1;
  std::string terminal;
};

TerminalRun runBesideATerminal(const std::vector<std::string>& arguments, const std::filesystem::path& file,
                               int terminalStream) {
  TerminalRun run;
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return run;
  const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  const int redirected = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (slave < 0 || redirected < 0) return run;
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(terminalStream == STDOUT_FILENO ? slave : redirected, STDOUT_FILENO);
    ::dup2(terminalStream == STDERR_FILENO ? slave : redirected, STDERR_FILENO);
    // The decimal comma of the inputs, as on a German desktop.
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    std::vector<char*> argv = {const_cast<char*>(KREISWELLEN_CLI)};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(slave);
  ::close(redirected);
  // Read until the child's end closes the terminal's last other end.
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(master, buffer, sizeof buffer);
    if (got <= 0) break;
    run.terminal.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(master);
  int status = 0;
  ::waitpid(child, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

// "--png -" typed in a terminal: with the picture redirected into a file it
// is written, whatever standard error is; with the terminal as standard
// output it is refused there, and the reason goes to standard error.
TEST_F(CliFiles, APngOnStandardOutputIsRefusedOnlyWhereThatIsATerminal) {
  const std::vector<std::string> arguments = {"--png", "-", "4", "0,25", "100", "1", "0,125"};
  const std::filesystem::path picture = directory / "x.png";
  const TerminalRun written = runBesideATerminal(arguments, picture, STDERR_FILENO);
  EXPECT_EQ(written.status, 0) << written.terminal;
  EXPECT_TRUE(contents(picture).starts_with("\x89PNG\r\n\x1a\n"));
  EXPECT_EQ(written.terminal, "");

  const std::filesystem::path errors = directory / "fehler.txt";
  const TerminalRun refused = runBesideATerminal(arguments, errors, STDOUT_FILENO);
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(contents(errors).starts_with("kreiswellen-cli: Ein PNG-Bild wird nicht auf ein Terminal geschrieben"))
      << contents(errors);
  EXPECT_EQ(refused.terminal.find("PNG\r\n"), std::string::npos);
  EXPECT_EQ(refused.terminal.find("IHDR"), std::string::npos);
}

}  // namespace
