// Saving on Linux: the rules of files/files.hpp on top of open, rename and
// write. Linux rather than POSIX: the names of open files are recognised by
// the file system of /proc (<linux/magic.h>), and O_PATH opens a folder.

#include <fcntl.h>
#include <linux/magic.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "files/files.hpp"
#include "files/internal/prepared_save.hpp"
#include "files/internal/temporary_files.hpp"
#include "exact/control.hpp"
#include "platform/system_error.hpp"

namespace files::internal {

namespace {

namespace fs = std::filesystem;

// As many links as the kernel itself follows before it gives up with ELOOP.
constexpr int kMaximumLinks = 40;

// How long a cancellable save waits for a reader or for room in a pipe before
// it looks at the cancel flag again.
constexpr int kWaitMilliseconds = 50;

[[noreturn]] void fail(const fs::path& shown, int error) {
  throw ESaveError(shown, platform::systemErrorText(error));
}

void throwIfCancelled(const exact::ComputeControl* cancelled) {
  if (cancelled != nullptr && cancelled->cancelRequested()) throw exact::ECancelled();
}

// A file descriptor, closed on every way out.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }

  int get() const { return fd_; }
  // Closes now, so that an error of the last write-back can be reported:
  // 0 or the errno.
  int close() {
    const int result = ::close(std::exchange(fd_, -1));
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_ = -1;
};

// While it lives, a write into a pipe whose reader has gone fails with EPIPE
// on this thread instead of ending the process: SIGPIPE is blocked here, and
// the one such a write raised is taken off again before the old mask returns.
// The window and the tool report the broken pipe as any failed save.
class BrokenPipeIsAnError {
 public:
  BrokenPipeIsAnError() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    pendingBefore_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
  }
  ~BrokenPipeIsAnError() {
    sigset_t pending;
    sigpending(&pending);
    if (!pendingBefore_ && sigismember(&pending, SIGPIPE) == 1) {
      const struct timespec now = {0, 0};
      while (::sigtimedwait(&pipe_, nullptr, &now) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  BrokenPipeIsAnError(const BrokenPipeIsAnError&) = delete;
  BrokenPipeIsAnError& operator=(const BrokenPipeIsAnError&) = delete;

 private:
  sigset_t pipe_;
  sigset_t previous_;
  bool pendingBefore_ = false;
};

// 0, or the errno of the write that failed. With `cancelled`, a descriptor
// that has no room (a full pipe) is waited for in short steps, and written in
// pieces a pipe takes whole, so no write blocks.
int writeAll(int fd, std::string_view bytes, const exact::ComputeControl* cancelled) {
  while (!bytes.empty()) {
    std::size_t piece = bytes.size();
    if (cancelled != nullptr) {
      struct pollfd wanted = {fd, POLLOUT, 0};
      const int ready = ::poll(&wanted, 1, kWaitMilliseconds);
      throwIfCancelled(cancelled);
      if (ready == 0 || (ready < 0 && errno == EINTR)) continue;
      piece = std::min<std::size_t>(piece, PIPE_BUF);
    }
    const ssize_t written = ::write(fd, bytes.data(), piece);
    if (written < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// 0, or the errno: `bytes` at the start of the open regular file, which is then
// cut to their length.
int overwrite(int fd, std::string_view bytes) {
  const off_t length = static_cast<off_t>(bytes.size());
  // A file that cannot seek (one of /proc) is written from its start, where it
  // was opened, so that its own write gives the reason it takes no bytes.
  bool seekable = true;
  for (off_t offset = 0; !bytes.empty();) {
    const ssize_t written = seekable ? ::pwrite(fd, bytes.data(), bytes.size(), offset)
                                     : ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == ESPIPE && offset == 0 && seekable) {
        seekable = false;
        continue;
      }
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
  if (::ftruncate(fd, length) != 0) return errno;
  return 0;
}

// A link of /proc that stands for an open file (/proc/self/fd/1, and so
// /dev/stdout): its text ("pipe:[1234]", or a path the kernel may have cut)
// is no name to follow, but opening the link opens that very file.
bool isDescriptorLink(const fs::path& link) {
  struct statfs system;
  const fs::path directory = link.has_parent_path() ? link.parent_path() : fs::path(".");
  return ::statfs(directory.c_str(), &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
}

struct Resolved {
  fs::path path;
  bool descriptorLink = false;
};

// The name a chain of symbolic links finally stands for; a link whose target
// does not exist yet stands for that target.
Resolved followLinks(const fs::path& path, const fs::path& shown) {
  fs::path current = path;
  for (int links = 0; links <= kMaximumLinks; ++links) {
    struct stat status;
    if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return {current};
    if (isDescriptorLink(current)) return {current, true};
    std::error_code error;
    const fs::path next = fs::read_symlink(current, error);
    if (error) fail(shown, error.value());
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  fail(shown, ELOOP);
}

bool sameFile(const fs::path& a, const char* b) {
  struct stat first;
  struct stat second;
  return ::stat(a.c_str(), &first) == 0 && ::stat(b, &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

// The descriptor a link of /proc/self/fd (or of this thread's) names.
std::optional<int> ownDescriptor(const fs::path& link) {
  const fs::path directory = link.parent_path();
  if (!sameFile(directory, "/proc/self/fd") && !sameFile(directory, "/proc/thread-self/fd")) return std::nullopt;
  const std::string name = link.filename().native();
  int fd = -1;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), fd);
  if (error != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return fd;
}

Descriptor openDirectory(const fs::path& target, const fs::path& shown) {
  const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
  Descriptor fd(::open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) fail(shown, errno);
  return fd;
}

// A new file in `directory` with the permissions a new file gets (0666 less
// the umask), removed again unless it is released; errno tells why when none
// could be created.
class Temporary {
 public:
  explicit Temporary(int directory) : directory_(::fcntl(directory, F_DUPFD_CLOEXEC, 0)) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; directory_.get() >= 0; ++attempt) {
      name_ = ".kreiswellen-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
      file_ = Descriptor(::openat(directory_.get(), name_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
      if (file_.get() >= 0 || errno != EEXIST || attempt == 100) break;
    }
    error_ = errno;
    if (file_.get() >= 0) {
      owned_ = true;
      removedOnSignal_.emplace(directory_.get(), name_.c_str());
    }
  }
  ~Temporary() {
    removedOnSignal_.reset();
    if (owned_) ::unlinkat(directory_.get(), name_.c_str(), 0);
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  bool created() const { return owned_; }
  // Why no file could be created.
  int error() const { return error_; }
  int directory() const { return directory_.get(); }
  Descriptor& file() { return file_; }
  const std::string& name() const { return name_; }
  // The file now has the target's name.
  void release() {
    removedOnSignal_.reset();
    owned_ = false;
  }

 private:
  Descriptor directory_;
  std::string name_;
  Descriptor file_;
  bool owned_ = false;
  int error_ = 0;
  std::optional<RemovedOnSignal> removedOnSignal_;
};

// The whole content goes to a temporary file beside the target, which takes
// the target's name only on commit. The two files exchange their names, so the
// old content waits under the temporary name until the batch is through, and
// undo() can exchange them back; afterwards it is removed with the temporary
// name. A name that did not exist is simply given; undo() removes it again. A
// file system that cannot exchange names (EINVAL) gets a plain rename, which
// cannot be undone.
class ReplaceByRename : public PreparedSave {
 public:
  ReplaceByRename(std::unique_ptr<Temporary> temporary, fs::path target, fs::path shown)
      : temporary_(std::move(temporary)), target_(std::move(target)), shown_(std::move(shown)) {}

  void commit() override {
    const int directory = temporary_->directory();
    const char* name = temporary_->name().c_str();
    if (::renameat2(directory, name, directory, target_.filename().c_str(), RENAME_EXCHANGE) == 0) {
      state_ = State::Exchanged;
      return;
    }
    const int exchangeError = errno;
    if (exchangeError != ENOENT && exchangeError != EINVAL) fail(shown_, exchangeError);
    if (::renameat(directory, name, directory, target_.filename().c_str()) != 0) fail(shown_, errno);
    temporary_->release();
    state_ = exchangeError == ENOENT ? State::Created : State::Replaced;
  }

  bool undoable() const override { return true; }

  void undo() noexcept override {
    const int directory = temporary_->directory();
    if (state_ == State::Exchanged) {
      ::renameat2(directory, temporary_->name().c_str(), directory, target_.filename().c_str(), RENAME_EXCHANGE);
    } else if (state_ == State::Created) {
      ::unlinkat(directory, target_.filename().c_str(), 0);
    }
    state_ = State::Prepared;
  }

 private:
  enum class State { Prepared, Exchanged, Created, Replaced };

  std::unique_ptr<Temporary> temporary_;
  fs::path target_;
  fs::path shown_;
  State state_ = State::Prepared;
};

// A regular file that a rename would change in more than its content: the
// bytes are written into the file itself, after a copy of the old content has
// been kept, which is written back when the write fails or the batch is
// undone. A file that could not be read has no copy, and cannot be undone.
class WriteInPlace : public PreparedSave {
 public:
  WriteInPlace(std::string bytes, Descriptor target, std::unique_ptr<Temporary> kept, fs::path shown)
      : bytes_(std::move(bytes)), target_(std::move(target)), kept_(std::move(kept)), shown_(std::move(shown)) {}

  void commit() override {
    int error = overwrite(target_.get(), bytes_);
    if (error == 0 && ::fsync(target_.get()) != 0) error = errno;
    if (error != 0) {
      restore();
      fail(shown_, error);
    }
  }

  bool undoable() const override { return kept_ != nullptr; }

  void undo() noexcept override {
    restore();
    ::fsync(target_.get());
  }

 private:
  void restore() {
    if (!kept_) return;
    std::string old;
    char buffer[65536];
    for (off_t offset = 0;;) {
      const ssize_t got = ::pread(kept_->file().get(), buffer, sizeof buffer, offset);
      if (got <= 0) break;
      old.append(buffer, static_cast<std::size_t>(got));
      offset += got;
    }
    overwrite(target_.get(), old);
  }

  std::string bytes_;
  Descriptor target_;
  std::unique_ptr<Temporary> kept_;
  fs::path shown_;
};

// A pipe, a device, a terminal or a file open elsewhere: opened on commit and
// written as a shell's redirection would. A regular file reached through a
// link of /proc is written in place and cut to the new length.
class WriteDirectly : public PreparedSave {
 public:
  WriteDirectly(std::string bytes, fs::path target, fs::path shown, const exact::ComputeControl* cancelled)
      : bytes_(std::move(bytes)), target_(std::move(target)), shown_(std::move(shown)), cancelled_(cancelled) {}

  void commit() override {
    const BrokenPipeIsAnError brokenPipe;
    Descriptor file = open();
    struct stat status;
    const bool regular = ::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode);
    int error = regular ? overwrite(file.get(), bytes_) : writeAll(file.get(), bytes_, cancelled_);
    if (const int closeError = file.close(); error == 0) error = closeError;
    if (error != 0) fail(shown_, error);
  }

 private:
  // Without a cancel flag, waits for a pipe's reader as a shell would; with
  // one, never blocks: a pipe without a reader is tried again until one comes
  // or the save is cancelled.
  Descriptor open() {
    const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (cancelled_ != nullptr ? O_NONBLOCK : 0);
    for (;;) {
      throwIfCancelled(cancelled_);
      const int fd = ::open(target_.c_str(), flags);
      if (fd >= 0) return Descriptor(fd);
      if (errno == EINTR) continue;
      if (errno != ENXIO || cancelled_ == nullptr) fail(shown_, errno);
      std::this_thread::sleep_for(std::chrono::milliseconds(kWaitMilliseconds));
    }
  }

  std::string bytes_;
  fs::path target_;
  fs::path shown_;
  const exact::ComputeControl* cancelled_;
};

// A descriptor of this process (/dev/stdout): written where it stands, as
// the program's own output would be.
class WriteToDescriptor : public PreparedSave {
 public:
  WriteToDescriptor(std::string bytes, int fd, fs::path shown, const exact::ComputeControl* cancelled)
      : bytes_(std::move(bytes)), fd_(fd), shown_(std::move(shown)), cancelled_(cancelled) {}

  void commit() override {
    const BrokenPipeIsAnError brokenPipe;
    if (const int error = writeAll(fd_, bytes_, cancelled_)) fail(shown_, error);
  }

 private:
  std::string bytes_;
  int fd_;
  fs::path shown_;
  const exact::ComputeControl* cancelled_;
};

// A copy of the open file `source` in a new temporary file of `directory`,
// or nothing (and the errno in `error`) when no copy can be made there.
std::unique_ptr<Temporary> keptCopy(int source, int directory, int& error) {
  auto copy = std::make_unique<Temporary>(directory);
  if (!copy->created()) {
    error = copy->error();
    return nullptr;
  }
  char buffer[65536];
  for (off_t offset = 0;;) {
    const ssize_t got = ::pread(source, buffer, sizeof buffer, offset);
    if (got == 0) return copy;
    error = got < 0 ? errno : writeAll(copy->file().get(), std::string_view(buffer, static_cast<std::size_t>(got)), nullptr);
    if (error != 0) return nullptr;
    offset += got;
  }
}

std::unique_ptr<PreparedSave> prepareInPlace(std::string bytes, const fs::path& target, int directory,
                                             const fs::path& shown) {
  Descriptor file(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) fail(shown, errno);
  // Beside the file when its folder takes one, else in the folder for
  // temporary files; a file that cannot be read is written without a copy.
  std::unique_ptr<Temporary> kept;
  if (Descriptor source(::open(target.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC)); source.get() >= 0) {
    int error = 0;
    kept = keptCopy(source.get(), directory, error);
    if (!kept) {
      const Descriptor temporaryFolder(::open(fs::temp_directory_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
      kept = keptCopy(source.get(), temporaryFolder.get(), error);
      if (!kept) fail(shown, error);
    }
  }
  return std::make_unique<WriteInPlace>(std::move(bytes), std::move(file), std::move(kept), shown);
}

}  // namespace

fs::path finalName(const fs::path& path) {
  try {
    return followLinks(path, path).path;
  } catch (const ESaveError&) {
    return path;
  }
}

bool mayWait(const fs::path& path) {
  try {
    const Resolved resolved = followLinks(path, path);
    if (resolved.descriptorLink) return true;
    struct stat status;
    return ::stat(resolved.path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
  } catch (const ESaveError&) {
    return false;
  }
}

std::optional<int> descriptorNamed(const fs::path& path) {
  try {
    const Resolved resolved = followLinks(path, path);
    if (resolved.descriptorLink) return ownDescriptor(resolved.path);
  } catch (const ESaveError&) {
  }
  return std::nullopt;
}

std::unique_ptr<PreparedSave> prepareSave(std::string bytes, const fs::path& path, const fs::path& shown,
                                          const exact::ComputeControl* cancelled) {
  if (path.empty()) fail(shown, ENOENT);
  const Resolved resolved = followLinks(path, shown);
  const fs::path& target = resolved.path;
  if (resolved.descriptorLink) {
    if (const std::optional<int> fd = ownDescriptor(target)) {
      const int flags = ::fcntl(*fd, F_GETFL);
      if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) fail(shown, EBADF);
      return std::make_unique<WriteToDescriptor>(std::move(bytes), *fd, shown, cancelled);
    }
    return std::make_unique<WriteDirectly>(std::move(bytes), target, shown, cancelled);
  }

  struct stat existing;
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) fail(shown, errno);
  if (exists && S_ISDIR(existing.st_mode)) fail(shown, EISDIR);
  if (exists && !S_ISREG(existing.st_mode)) {
    if (::access(target.c_str(), W_OK) != 0) fail(shown, errno);
    return std::make_unique<WriteDirectly>(std::move(bytes), target, shown, cancelled);
  }
  // As a plain save would, refuse to replace a file the user may not write.
  if (exists && ::access(target.c_str(), W_OK) != 0) fail(shown, errno);

  Descriptor directory = openDirectory(target, shown);
  // A second name would keep the old content, and the new file would lose the
  // link: hard links are written in place.
  if (exists && existing.st_nlink > 1) return prepareInPlace(std::move(bytes), target, directory.get(), shown);
  auto temporary = std::make_unique<Temporary>(directory.get());
  if (!temporary->created()) {
    // A folder that takes no new file may still hold a file that can be
    // written; in /proc, which has no names to give, the file's own write
    // tells why it cannot be.
    if (exists && (temporary->error() == EACCES || temporary->error() == EPERM || temporary->error() == ENOENT)) {
      return prepareInPlace(std::move(bytes), target, directory.get(), shown);
    }
    fail(shown, temporary->error());
  }
  const int fd = temporary->file().get();
  if (exists) {
    // The new file is the user's with the old owner and group, or the file
    // is written in place.
    struct stat created;
    if (::fstat(fd, &created) != 0) fail(shown, errno);
    if ((created.st_uid != existing.st_uid || created.st_gid != existing.st_gid) &&
        ::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
      temporary.reset();
      return prepareInPlace(std::move(bytes), target, directory.get(), shown);
    }
  }
  int error = writeAll(fd, bytes, nullptr);
  if (error == 0 && exists && ::fchmod(fd, existing.st_mode & 07777) != 0) error = errno;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (const int closeError = temporary->file().close(); error == 0) error = closeError;
  if (error != 0) fail(shown, error);
  return std::make_unique<ReplaceByRename>(std::move(temporary), target, shown);
}

}  // namespace files::internal
