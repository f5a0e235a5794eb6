// Saving on Windows: the rules of files/files.hpp on top of the wide-name
// file API. A regular file gets its new content through a temporary file
// beside it that ReplaceFileW puts in its place, keeping the old file's
// attributes and access rights; a device or a pipe is written to directly.
// Differences from the Linux code: nothing to follow by hand (the system
// resolves links when it opens a name), no names of this process's handles,
// and no removal of the temporary file on Ctrl+C.

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <utility>

#include "files/files.hpp"
#include "files/internal/prepared_save.hpp"
#include "exact/control.hpp"
#include "platform/system_error.hpp"

namespace files::internal {

namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const fs::path& shown, DWORD error) {
  throw ESaveError(shown, platform::windowsErrorText(error));
}

void throwIfCancelled(const exact::ComputeControl* cancelled) {
  if (cancelled != nullptr && cancelled->cancelRequested()) throw exact::ECancelled();
}

// A handle, closed on every way out.
class Handle {
 public:
  explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  Handle& operator=(Handle&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~Handle() {
    if (valid()) ::CloseHandle(handle_);
  }

  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // Closes now: 0 or the error of the last write-back.
  DWORD close() { return ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) ? 0 : ::GetLastError(); }

 private:
  HANDLE handle_;
};

// 0, or the error of the write that failed.
DWORD writeAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 24));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), piece, &written, nullptr)) return ::GetLastError();
    bytes.remove_prefix(written);
  }
  return 0;
}

// A new file beside the target, removed again unless it took the target's name.
class Temporary {
 public:
  explicit Temporary(const fs::path& directory) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0;; ++attempt) {
      name_ = directory / (L".kreiswellen-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                           std::to_wstring(counter++) + L".tmp");
      file_ = Handle(::CreateFileW(name_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                   nullptr));
      error_ = file_.valid() ? 0 : ::GetLastError();
      if (file_.valid() || error_ != ERROR_FILE_EXISTS || attempt == 100) break;
    }
  }
  ~Temporary() {
    file_ = Handle();
    if (owned()) ::DeleteFileW(name_.c_str());
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  bool owned() const { return error_ == 0 && !released_; }
  DWORD error() const { return error_; }
  Handle& file() { return file_; }
  const fs::path& name() const { return name_; }
  void release() { released_ = true; }

 private:
  fs::path name_;
  Handle file_;
  DWORD error_ = 0;
  bool released_ = false;
};

// The whole content is in a temporary file beside the target, which takes the
// target's name only on commit. The old file waits under a backup name until
// the batch is through, so that undo() can put it back; a name that did not
// exist is removed again.
class ReplaceByRename : public PreparedSave {
 public:
  ReplaceByRename(std::unique_ptr<Temporary> temporary, fs::path target, bool exists, fs::path shown)
      : temporary_(std::move(temporary)), target_(std::move(target)), exists_(exists), shown_(std::move(shown)) {}
  ~ReplaceByRename() override {
    if (!backup_.empty()) ::DeleteFileW(backup_.c_str());
  }

  void commit() override {
    // ReplaceFileW keeps the old file's attributes and access rights and
    // leaves it untouched when it fails; a new name is a plain move.
    const DWORD attributes = exists_ ? ::GetFileAttributesW(target_.c_str()) : INVALID_FILE_ATTRIBUTES;
    const fs::path backup = temporary_->name().native() + L".alt";
    const BOOL moved = exists_ ? ::ReplaceFileW(target_.c_str(), temporary_->name().c_str(), backup.c_str(),
                                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
                               : ::MoveFileExW(temporary_->name().c_str(), target_.c_str(), MOVEFILE_WRITE_THROUGH);
    if (!moved) fail(shown_, ::GetLastError());
    temporary_->release();
    if (exists_) backup_ = backup;
    committed_ = true;
    // Not every implementation of ReplaceFileW carries the attributes over
    // (Wine's does not): a hidden or system file stays one. The content is
    // already in place, so a failure here is no reason to report the save
    // as failed.
    if (attributes != INVALID_FILE_ATTRIBUTES && ::GetFileAttributesW(target_.c_str()) != attributes) {
      ::SetFileAttributesW(target_.c_str(), attributes);
    }
  }

  bool undoable() const override { return true; }

  void undo() noexcept override {
    if (!committed_) return;
    if (backup_.empty()) {
      ::DeleteFileW(target_.c_str());
    } else if (::MoveFileExW(backup_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      backup_.clear();
    }
    committed_ = false;
  }

 private:
  std::unique_ptr<Temporary> temporary_;
  fs::path target_;
  bool exists_;
  fs::path shown_;
  fs::path backup_;  // the old file, while the batch may still want it back
  bool committed_ = false;
};

// A device or a pipe: opened and written on commit, as a shell's redirection
// would.
class WriteDirectly : public PreparedSave {
 public:
  WriteDirectly(std::string bytes, fs::path target, fs::path shown, const exact::ComputeControl* cancelled)
      : bytes_(std::move(bytes)), target_(std::move(target)), shown_(std::move(shown)), cancelled_(cancelled) {}

  void commit() override {
    throwIfCancelled(cancelled_);
    Handle file(::CreateFileW(target_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) fail(shown_, ::GetLastError());
    if (const DWORD error = writeAll(file.get(), bytes_)) fail(shown_, error);
    if (const DWORD error = file.close()) fail(shown_, error);
  }

 private:
  std::string bytes_;
  fs::path target_;
  fs::path shown_;
  const exact::ComputeControl* cancelled_;
};

// What the name stands for now: nothing yet, a regular file, or something
// else that exists (a folder, a device, a pipe).
enum class Kind { Missing, RegularFile, Folder, Other };

Kind kindOf(const fs::path& target, const fs::path& shown) {
  Handle probe(::CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!probe.valid()) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return Kind::Missing;
    fail(shown, error);
  }
  if (::GetFileType(probe.get()) != FILE_TYPE_DISK) return Kind::Other;
  BY_HANDLE_FILE_INFORMATION information;
  if (!::GetFileInformationByHandle(probe.get(), &information)) fail(shown, ::GetLastError());
  return (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? Kind::Folder : Kind::RegularFile;
}

}  // namespace

std::optional<int> descriptorNamed(const fs::path&) { return std::nullopt; }

// As many reparse points as the system follows in one name.
constexpr int kMaximumLinks = 63;

// The system follows links itself when it opens a name; for comparing two
// names they are followed here, as many as it would.
fs::path finalName(const fs::path& path) {
  fs::path current = path;
  for (int links = 0; links < kMaximumLinks; ++links) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(current, error))) return current;
    const fs::path next = fs::read_symlink(current, error);
    if (error) return current;
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return current;
}

// A pipe or a device may wait for its reader; a file, a folder or a name
// that does not exist yet never does.
bool mayWait(const fs::path& path) {
  try {
    return kindOf(path, path) == Kind::Other;
  } catch (const ESaveError&) {
    return false;
  }
}

std::unique_ptr<PreparedSave> prepareSave(std::string bytes, const fs::path& path, const fs::path& shown,
                                          const exact::ComputeControl* cancelled) {
  if (path.empty()) fail(shown, ERROR_PATH_NOT_FOUND);
  const Kind kind = kindOf(path, shown);
  if (kind == Kind::Folder) fail(shown, ERROR_ACCESS_DENIED);
  if (kind == Kind::Other) return std::make_unique<WriteDirectly>(std::move(bytes), path, shown, cancelled);
  // As a plain save would, refuse to replace a file the user may not write.
  if (kind == Kind::RegularFile) {
    Handle writable(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!writable.valid()) fail(shown, ::GetLastError());
  }

  const fs::path directory = path.has_parent_path() ? path.parent_path() : fs::path(L".");
  auto temporary = std::make_unique<Temporary>(directory);
  if (!temporary->owned()) fail(shown, temporary->error());
  DWORD error = writeAll(temporary->file().get(), bytes);
  if (error == 0 && !::FlushFileBuffers(temporary->file().get())) error = ::GetLastError();
  if (const DWORD closeError = temporary->file().close(); error == 0) error = closeError;
  if (error != 0) fail(shown, error);
  throwIfCancelled(cancelled);
  return std::make_unique<ReplaceByRename>(std::move(temporary), path, kind == Kind::RegularFile, shown);
}

}  // namespace files::internal
