#include "plot/file_save.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <atomic>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/system_error.hpp"

namespace plot {

namespace {

namespace fs = std::filesystem;

// As many links as the kernel itself follows before it gives up with ELOOP.
constexpr int kMaximumLinks = 40;

// The file descriptor of an open file, closed on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  // Closes now, so that an error of the last write-back can be reported.
  int close() {
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// 0, or the errno of the write that failed.
int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// The name a chain of symbolic links finally stands for; a link whose target
// does not exist yet stands for that target.
fs::path followLinks(const fs::path& path, const fs::path& shown) {
  fs::path current = path;
  for (int links = 0; links <= kMaximumLinks; ++links) {
    struct stat status;
    if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
    std::vector<char> target(static_cast<std::size_t>(status.st_size) + 256);
    const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
    if (length < 0) throw ESaveError(shown, platform::systemErrorText(errno));
    const fs::path next(std::string(target.data(), static_cast<std::size_t>(length)));
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  throw ESaveError(shown, platform::systemErrorText(ELOOP));
}

void writeDirectly(std::string_view bytes, const fs::path& target, const fs::path& shown) {
  Descriptor file(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) throw ESaveError(shown, platform::systemErrorText(errno));
  if (const int error = writeAll(file.get(), bytes)) throw ESaveError(shown, platform::systemErrorText(error));
  if (const int error = file.close()) throw ESaveError(shown, platform::systemErrorText(error));
}

// A new file beside the target, created with the permissions a new file gets
// (0666 less the umask); its name is returned through `name`.
Descriptor createTemporary(const fs::path& directory, fs::path& name) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0;; ++attempt) {
    name = directory / (".kreiswellen-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp");
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST || attempt == 100) return Descriptor(fd);
  }
}

void replaceAtomically(std::string_view bytes, const fs::path& target, const struct stat* existing,
                       const fs::path& shown) {
  // As a plain save would, refuse to replace a file the user may not write.
  if (existing != nullptr && ::access(target.c_str(), W_OK) != 0) {
    throw ESaveError(shown, platform::systemErrorText(errno));
  }
  const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
  fs::path temporary;
  Descriptor file = createTemporary(directory, temporary);
  if (file.get() < 0) throw ESaveError(shown, platform::systemErrorText(errno));

  int error = writeAll(file.get(), bytes);
  if (error == 0 && existing != nullptr && ::fchmod(file.get(), existing->st_mode & 07777) != 0) error = errno;
  if (error == 0 && ::fsync(file.get()) != 0) error = errno;
  if (const int closeError = file.close(); error == 0) error = closeError;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    throw ESaveError(shown, platform::systemErrorText(error));
  }
}

}  // namespace

ESaveError::ESaveError(const std::filesystem::path& path, std::string_view reason)
    : Exception("Die Datei „" + path.native() + "“ kann nicht gespeichert werden: " + std::string(reason)) {}

QByteArray pngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

void saveBytes(std::string_view bytes, const std::filesystem::path& path) {
  if (path.empty()) throw ESaveError(path, platform::systemErrorText(ENOENT));
  const fs::path target = followLinks(path, path);
  struct stat status;
  if (::stat(target.c_str(), &status) == 0) {
    if (S_ISREG(status.st_mode)) {
      replaceAtomically(bytes, target, &status, path);
    } else {
      writeDirectly(bytes, target, path);
    }
  } else if (errno == ENOENT) {
    replaceAtomically(bytes, target, nullptr, path);
  } else {
    throw ESaveError(path, platform::systemErrorText(errno));
  }
}

void savePng(const QImage& image, const std::filesystem::path& path) {
  const QByteArray bytes = pngBytes(image);
  saveBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), path);
}

void saveText(std::string_view text, const std::filesystem::path& path) { saveBytes(text, path); }

}  // namespace plot
