// Saves, beyond what the command-line tests show: what a reader of the old
// file sees, failed writes, signals, permissions and names of open files.
#include "files/files.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>

#include "exact/control.hpp"

namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class Saves : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kreiswellen-save-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    directory = pattern;
  }
  void TearDown() override {
    ::chmod(directory.c_str(), 0700);
    fs::remove_all(directory);
  }

  static std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }
  std::ptrdiff_t entries() const { return std::distance(fs::directory_iterator(directory), {}); }

  fs::path directory;
};

// The status of `body` run in a child process: 0 when it threw ESaveError
// with `reason`, 1 when it did not throw, 2 for anything else. With
// `asNobody`, a child of root first gives up root for the user nobody, so
// that permissions count as they do for everyone else.
int inChild(const std::function<void()>& body, const std::string& reason, bool asNobody = false) {
  const pid_t child = ::fork();
  if (child == 0) {
    // glibc's catalogue follows LANGUAGE before the locale it is given.
    ::unsetenv("LANGUAGE");
    if (asNobody && ::geteuid() == 0) {
      const passwd* nobody = ::getpwnam("nobody");
      if (nobody == nullptr || ::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
          ::setuid(nobody->pw_uid) != 0) {
        ::_exit(3);
      }
    }
    try {
      body();
    } catch (const files::ESaveError& error) {
      ::_exit(std::string(error.what()).ends_with(reason) ? 0 : 2);
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Lets a child write no more than 4096 bytes into any file; the write beyond
// fails with EFBIG instead of ending the process.
void limitFileSize() {
  ::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit = {4096, 4096};
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

// For a child of root: the folder belongs to nobody, as a folder of one's own.
void giveToNobody(const fs::path& path) {
  if (::geteuid() != 0) return;
  const passwd* nobody = ::getpwnam("nobody");
  ASSERT_NE(nobody, nullptr);
  ASSERT_EQ(::chown(path.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
}

// A reader that has the old file open keeps reading the old bytes, and none of
// a longer old file is left behind the new content: the file is replaced, not
// written over.
TEST_F(Saves, ARegularFileIsReplacedNotWrittenOver) {
  const fs::path file = directory / "werte.txt";
  const std::string old(10000, 'a');
  write(file, old);
  const int reader = ::open(file.c_str(), O_RDONLY);
  ASSERT_GE(reader, 0);
  files::saveBytes("neu", file);
  EXPECT_EQ(contents(file), "neu");
  std::string seen(old.size(), '\0');
  EXPECT_EQ(::pread(reader, seen.data(), seen.size(), 0), static_cast<ssize_t>(old.size()));
  ::close(reader);
  EXPECT_EQ(seen, old);
  EXPECT_EQ(entries(), 1);
}

// A second name of the file stays one: it is written in place, and shows the
// new content too.
TEST_F(Saves, AHardLinkedFileIsWrittenInPlace) {
  const fs::path file = directory / "werte.txt";
  write(file, std::string(10000, 'a'));
  fs::create_hard_link(file, directory / "zweiter-name.txt");
  files::saveBytes("neu", file);
  EXPECT_EQ(contents(file), "neu");
  EXPECT_EQ(contents(directory / "zweiter-name.txt"), "neu");
  EXPECT_EQ(fs::hard_link_count(file), 2u);
  EXPECT_EQ(entries(), 2);  // no temporary file, no kept copy left
}

// A write that fails half-way (as on a full disk) leaves the old content and
// no temporary file, whether the file is replaced or written in place.
TEST_F(Saves, AFailedWriteLeavesTheOldFileWhole) {
  const std::string old = "alter Inhalt";
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "hard-linked, written in place" : "replaced");
    const fs::path file = directory / (linked ? "verlinkt.txt" : "werte.txt");
    write(file, old);
    if (linked) fs::create_hard_link(file, directory / "zweiter-name.txt");
    const std::ptrdiff_t before = entries();
    EXPECT_EQ(inChild([&] {
                limitFileSize();
                files::saveBytes(std::string(8192, 'n'), file);
              }, "Die Datei ist zu groß"),
              0);
    EXPECT_EQ(contents(file), old);
    EXPECT_EQ(entries(), before);
  }
}

// Ctrl+C or SIGTERM while the temporary file is being written removes it; the
// signal then ends the process as it would have.
TEST_F(Saves, ASignalDuringTheWriteRemovesTheTemporaryFile) {
  const fs::path file = directory / "werte.txt";
  write(file, "alt");
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    const int status = inChild([&] {
      // The write beyond the limit raises the signal while the temporary
      // file exists, as a user's Ctrl+C at that moment would.
      static int raised;
      raised = signal;
      ::signal(SIGXFSZ, [](int) { ::raise(raised); });
      const rlimit limit = {4096, 4096};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      files::saveBytes(std::string(8192, 'n'), file);
    }, "");
    EXPECT_EQ(status, 128 + signal);
    EXPECT_EQ(contents(file), "alt");
    EXPECT_EQ(entries(), 1);
  }
}

// A file its user may not write is not replaced, even though the folder would
// let a new file take its name; a root's test runs this as nobody.
TEST_F(Saves, AReadOnlyFileIsNotReplaced) {
  const fs::path file = directory / "schreibgeschuetzt.txt";
  write(file, "alt");
  giveToNobody(directory);
  giveToNobody(file);
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  EXPECT_EQ(inChild([&] { files::saveBytes("neu", file); }, "Keine Berechtigung", true), 0);
  EXPECT_EQ(contents(file), "alt");
  EXPECT_EQ(entries(), 1);
}

// A writable file in a folder that takes no new file is written in place, as
// the shell would write it, and a file of another user stays theirs.
TEST_F(Saves, WhereARenameWouldFailOrChangeTheOwnerTheFileIsWrittenInPlace) {
  const fs::path file = directory / "werte.txt";
  write(file, std::string(10000, 'a'));
  giveToNobody(directory);
  giveToNobody(file);
  ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(directory.c_str(), 0555), 0);
  EXPECT_EQ(inChild([&] { files::saveBytes("neu", file); }, "", true), 1);
  EXPECT_EQ(contents(file), "neu");
  ASSERT_EQ(::chmod(directory.c_str(), 0777), 0);

  struct stat before;
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  files::saveBytes("von jemand anderem", file);
  struct stat after;
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(contents(file), "von jemand anderem");
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(entries(), 1);
}

// A name of an open file is that file: a pipe gets the bytes, and a file open
// under a path too long for a guessed buffer is written, not the file its
// first few hundred bytes name.
TEST_F(Saves, ANameOfAnOpenFileIsThatFile) {
  int pipe[2];
  ASSERT_EQ(::pipe2(pipe, O_NONBLOCK), 0);
  files::saveBytes("durch die Röhre", "/dev/fd/" + std::to_string(pipe[1]));
  char received[64] = {};
  EXPECT_EQ(std::string(received, static_cast<std::size_t>(::read(pipe[0], received, sizeof received))),
            "durch die Röhre");
  ::close(pipe[0]);
  ::close(pipe[1]);

  const fs::path deep = directory / std::string(200, 'a') / std::string(200, 'b');
  fs::create_directories(deep);
  const int file = ::open((deep / "bild.png").c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(file, 0);
  files::saveBytes("Bild", "/proc/self/fd/" + std::to_string(file));
  ::close(file);
  EXPECT_EQ(contents(deep / "bild.png"), "Bild");
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(directory), {}), 3);
}

// A named pipe without a reader holds a cancellable save only until it is
// cancelled, and a reader that comes later gets the bytes.
TEST_F(Saves, APipeWithoutAReaderNeverBlocksACancellableSave) {
  const fs::path pipe = directory / "f";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  exact::ComputeControl cancelled;
  std::thread canceller([&cancelled] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    cancelled.cancel();
  });
  EXPECT_THROW(files::saveBytes("x", pipe, &cancelled), exact::ECancelled);
  canceller.join();

  exact::ComputeControl control;
  std::string received;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::ifstream in(pipe, std::ios::binary);
    received.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
  const std::string bytes(200000, 'p');  // more than a pipe holds
  files::saveBytes(bytes, pipe, &control);
  reader.join();
  EXPECT_EQ(received, bytes);
}

}  // namespace
