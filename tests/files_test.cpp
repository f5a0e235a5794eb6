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
#include <vector>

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
// old file stays. A signal this program was started ignoring (SIGINT in a
// background job) stays ignored: the save goes on, fails at the limit, and
// leaves no temporary file either.
TEST_F(Saves, ASignalDuringTheWriteRemovesTheTemporaryFile) {
  const fs::path file = directory / "werte.txt";
  write(file, "alt");
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    struct sigaction current;
    ASSERT_EQ(::sigaction(signal, nullptr, &current), 0);
    const bool ignored = (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN;
    const int status = inChild([&] {
      // The write beyond the limit raises the signal while the temporary
      // file exists, as a user's Ctrl+C at that moment would.
      static int raised;
      raised = signal;
      ::signal(SIGXFSZ, [](int) { ::raise(raised); });
      const rlimit limit = {4096, 4096};
      ::setrlimit(RLIMIT_FSIZE, &limit);
      files::saveBytes(std::string(8192, 'n'), file);
    }, "Die Datei ist zu groß");
    EXPECT_EQ(status, ignored ? 0 : 128 + signal);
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
// the shell would write it, and a file of another user stays theirs. The copy
// kept while it is written goes to the folder for temporary files: one of the
// test's own that its user may write, whatever the machine's is.
TEST_F(Saves, WhereARenameWouldFailOrChangeTheOwnerTheFileIsWrittenInPlace) {
  const fs::path file = directory / "werte.txt";
  write(file, std::string(10000, 'a'));
  giveToNobody(directory);
  const fs::path temporary = directory / "tmp";
  fs::create_directory(temporary);
  giveToNobody(temporary);
  const fs::path folder = directory / "ordner";
  fs::create_directory(folder);
  const fs::path inFolder = folder / "werte.txt";
  write(inFolder, std::string(10000, 'a'));
  giveToNobody(folder);
  giveToNobody(inFolder);
  ASSERT_EQ(::chmod(inFolder.c_str(), 0666), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  EXPECT_EQ(inChild([&] {
              ::setenv("TMPDIR", temporary.c_str(), 1);
              files::saveBytes("neu", inFolder);
            }, "", true),
            1);
  EXPECT_EQ(contents(inFolder), "neu");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(temporary), {}), 0);  // the kept copy is gone
  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  fs::remove_all(folder);
  fs::remove_all(temporary);
  giveToNobody(file);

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

// A pipe whose reader has gone is a failed save with the system's reason, and
// the process goes on: SIGPIPE keeps its default in the child, which would
// end it otherwise. Neither the pipe's name nor a name of the open
// descriptor lets the signal through, and none is left blocked or pending.
TEST_F(Saves, ABrokenPipeIsAFailedSaveNotTheEndOfTheProcess) {
  const fs::path fifo = directory / "f";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto signalLeftBehind = [] {
    sigset_t blocked;
    sigset_t pending;
    ::pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
    ::sigpending(&pending);
    return sigismember(&blocked, SIGPIPE) == 1 || sigismember(&pending, SIGPIPE) == 1;
  };
  const std::string reason = "Datenübergabe unterbrochen (broken pipe)";
  const auto saveChecked = [&](const std::string& bytes, const fs::path& path) {
    ::signal(SIGPIPE, SIG_DFL);
    try {
      files::saveBytes(bytes, path);
    } catch (...) {
      if (signalLeftBehind()) ::_exit(4);
      throw;
    }
  };
  EXPECT_EQ(inChild([&] {
    int ends[2];
    if (::pipe(ends) != 0) ::_exit(3);
    ::close(ends[0]);
    saveChecked("Werte", "/dev/fd/" + std::to_string(ends[1]));
  }, reason), 0);
  // The named pipe's reader takes 100 bytes of more than a pipe holds and goes.
  EXPECT_EQ(inChild([&] {
    std::thread reader([&] {
      const int fd = ::open(fifo.c_str(), O_RDONLY);
      char some[100];
      for (std::size_t got = 0; fd >= 0 && got < sizeof some;) {
        const ssize_t piece = ::read(fd, some, sizeof some - got);
        if (piece <= 0) break;
        got += static_cast<std::size_t>(piece);
      }
      ::close(fd);
    });
    reader.detach();
    saveChecked(std::string(4 << 20, 'w'), fifo);
  }, reason), 0);
}

// The outputs of one batch change together: a failure at any step, also after
// other files are in place, gives each its old content back and leaves no
// temporary file. Replaced, written in place, or new: each is undone.
TEST_F(Saves, AFailureAnywhereInABatchLeavesEveryFileAsItWas) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  struct Failure {
    const char* what;
    std::function<void(files::SaveBatch&, std::function<void()>&)> add;
    std::string reason;
  };
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ::close(ends[0]);
  const std::vector<Failure> failures = {
      {"a full device", [](files::SaveBatch& batch, auto&) { batch.add("voll", "/dev/full"); },
       "Auf dem Gerät ist kein Speicherplatz mehr verfügbar"},
      {"a pipe without a reader",
       [&](files::SaveBatch& batch, auto&) { batch.add("Röhre", "/dev/fd/" + std::to_string(ends[1])); },
       "Datenübergabe unterbrochen (broken pipe)"},
      {"the caller's own output",
       [](files::SaveBatch&, std::function<void()>& alsoWrite) {
         alsoWrite = [] { throw files::ESaveError("-", "Standardausgabe"); };
       },
       "Standardausgabe"},
  };
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.what);
    write(directory / "ersetzt.png", "alt 1");
    write(directory / "verlinkt.png", "alt 2");
    fs::create_hard_link(directory / "verlinkt.png", directory / "zweiter-name.png");
    const int status = inChild([&] {
      ::signal(SIGPIPE, SIG_DFL);
      files::SaveBatch batch;
      batch.add("neu 1", directory / "ersetzt.png");
      batch.add("neu 2", directory / "verlinkt.png");
      batch.add("neu 3", directory / "neu.png");
      std::function<void()> alsoWrite;
      failure.add(batch, alsoWrite);
      batch.commit(alsoWrite);
    }, failure.reason);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(contents(directory / "ersetzt.png"), "alt 1");
    EXPECT_EQ(contents(directory / "verlinkt.png"), "alt 2");
    EXPECT_FALSE(fs::exists(directory / "neu.png"));
    EXPECT_EQ(entries(), 3);
    fs::remove(directory / "zweiter-name.png");
  }
  ::close(ends[1]);
}

// A file the system will not take gets its own reason: as root, /proc/version
// opens for writing, and the write says why it cannot be (a folder that takes
// no new name is no reason to name a missing file).
TEST_F(Saves, AFileOfProcGivesTheReasonOfItsOwnWrite) {
  if (!fs::exists("/proc/version")) GTEST_SKIP() << "no /proc";
  const std::string reason = ::geteuid() == 0 ? "Eingabe-/Ausgabefehler" : "Keine Berechtigung";
  EXPECT_EQ(inChild([] { files::saveBytes("x", "/proc/version"); }, reason), 0);
}

// Two names of one output: links are followed to their end, also one whose
// target does not exist yet, and relative links from the link's own folder.
TEST_F(Saves, TwoNamesStandForOneTargetThroughEveryLink) {
  fs::create_directory(directory / "unter");
  fs::create_symlink(directory / "a.png", directory / "absolut.png");  // dangling
  fs::create_symlink("a.png", directory / "relativ.png");               // dangling
  fs::create_symlink("../a.png", directory / "unter" / "hinauf.png");  // dangling
  fs::create_symlink("relativ.png", directory / "kette.png");           // a link to a link
  fs::create_symlink("b.png", directory / "anderes.png");
  struct Row {
    fs::path first;
    fs::path second;
    bool same;
  };
  const std::vector<Row> rows = {
      {directory / "a.png", directory / "." / "a.png", true},
      {directory / "a.png", directory / "unter" / ".." / "a.png", true},
      {directory / "a.png", directory / "absolut.png", true},
      {directory / "a.png", directory / "relativ.png", true},
      {directory / "relativ.png", directory / "unter" / "hinauf.png", true},
      {directory / "kette.png", directory / "a.png", true},
      {directory / "a.png", directory / "anderes.png", false},
      {directory / "a.png", directory / "b.png", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.first.string() + " / " + row.second.string());
    EXPECT_EQ(files::sameTarget(row.first, row.second), row.same);
    EXPECT_EQ(files::sameTarget(row.second, row.first), row.same);
  }
}

}  // namespace
