#pragma once

// What each system's save code provides to files/files.cpp: an output made
// ready as far as it can be without changing anything a user sees, and then
// put in place. The Linux code is in save_linux.cpp,
// the Windows code in save_windows.cpp.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "exact/control.hpp"

namespace files::internal {

class PreparedSave {
 public:
  virtual ~PreparedSave() = default;
  // Puts the output in place; throws ESaveError (or exact::ECancelled)
  // and leaves the old content when that fails. Called at most once.
  virtual void commit() = 0;
  // Whether undo() can give back what a successful commit() replaced: a
  // renamed or rewritten file can, what went into a pipe or a device cannot.
  virtual bool undoable() const { return false; }
  // After commit(), as far as it can: the old content in its place again.
  virtual void undo() noexcept {}
};

// Everything that can fail before the output changes: a temporary file already
// holds the bytes, a kept copy of a file to be written in place exists, a
// descriptor is known to be open. Throws ESaveError naming `shown`. With
// `cancelled`, nothing ever waits for a reader or for room in a pipe longer
// than it takes to notice a cancel.
std::unique_ptr<PreparedSave> prepareSave(std::string bytes, const std::filesystem::path& path,
                                          const std::filesystem::path& shown, const exact::ComputeControl* cancelled);

// The name a chain of symbolic links finally stands for, also when its last
// target does not exist (yet); a name that is no link stands for itself.
std::filesystem::path finalName(const std::filesystem::path& path);

// See files::mayWait.
bool mayWait(const std::filesystem::path& path);

// The descriptor of this process that `path` names (/dev/stdout, /dev/fd/N,
// /proc/self/fd/N, through any links), or nothing.
std::optional<int> descriptorNamed(const std::filesystem::path& path);

}  // namespace files::internal
