#pragma once

// Files apart from drawing: saving for the window's exports and the
// command-line tool alike, without ever destroying what the name stands for:
// - a regular file, or a name that does not exist yet, gets the whole new
//   content or none of it: the data goes to a temporary file beside it, which
//   replaces it only once everything is written (an existing file keeps its
//   permissions, owner and group);
// - a regular file that a new file could not stand in for (one with further
//   hard links, one whose owner or group a new file could not take over, one
//   in a folder that takes no new file) is written in place, after a copy of
//   its content has been kept; a failed write puts that content back;
// - anything else that exists (a named pipe, a device, a terminal) is written
//   to directly, as a shell's redirection would, and stays what it is; so is a
//   name that stands for an open file (/dev/stdout, /dev/fd/N, /proc/PID/fd/N):
//   a descriptor of this process is written where it stands;
// - a symbolic link is followed to its target, which is saved by these rules,
//   and stays a link.
// A temporary file is removed when the save fails and when Ctrl+C, SIGTERM or
// SIGHUP ends the process meanwhile. A pipe whose reader has gone is a failed
// save (SIGPIPE is held back while a pipe is written), never the end of the
// process. Names are bytes: a name that is not valid UTF-8 is saved under
// exactly those bytes.
//
//   saveBytes(png, "/tmp/plot.png")         -> /tmp/plot.png holds the image
//   saveText("k\tX...", "/tmp/werte.txt")   -> /tmp/werte.txt holds the bytes
//   saveText("k\tX...", "/tmp/fifo")        -> the bytes go into the pipe
//   saveText("k\tX...", "link")             -> link's target holds them; link stays
//   saveBytes(png, "/nicht/da/plot.png")    -> throws ESaveError
//       "Die Datei „/nicht/da/plot.png“ kann nicht gespeichert werden:
//        Datei oder Verzeichnis nicht gefunden"
//     and no file, not even a partial one, is left behind.
//   saveText("k\tX...", "/proc/version")    -> as root: throws ESaveError
//       "… kann nicht gespeichert werden: Eingabe-/Ausgabefehler"
//   saveText("k\tX...", "/dev/fd/7")        -> 7 a pipe whose reader has gone:
//       throws ESaveError "…: Datenübergabe unterbrochen (broken pipe)"
//
//   SaveBatch batch;                 several outputs of one command:
//   batch.add(png, "plot.png");      each written beside its name first,
//   batch.add(table, "werte.txt");   throwing before anything has changed;
//   batch.commit();                  then all put in place together.
//   With batch.add(feld, "/dev/full") among them, commit() throws "…: Auf dem
//   Gerät ist kein Speicherplatz mehr verfügbar", and plot.png and werte.txt
//   hold their old content again.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exact/control.hpp"
#include "platform/exceptions.hpp"

namespace files {

namespace internal {
class PreparedSave;
}

// A failed save, naming the file as given and the system's reason in German.
class ESaveError : public platform::Exception {
 public:
  ESaveError(const std::filesystem::path& path, std::string_view reason);
};

// Several outputs that change together or not at all, as far as files allow:
// add() prepares each (writes its temporary file, keeps its copy) and throws
// before anything a user sees has changed; commit() then puts them all in
// place. Outputs prepared but not committed leave no trace.
//
// commit() first puts in place every output that can be taken back (a file
// renamed into place, a file written in place beside a copy of its old
// content), then writes what cannot be: pipes, devices and terminals in the
// order added, and last the caller's own `alsoWrite`, such as standard
// output. When any step fails, every file already in place gets its old
// content back before the error is thrown, and no temporary file is left. What
// remains inherent: bytes that went into a pipe or a device stay written (with
// two of them the first may be through when the second fails), and on a file
// system that cannot exchange two names (FAT, some network file systems) a
// replaced file is not given back. A signal that ends the process between the
// first and the last step leaves each file whole, old or new.
//
// With a control, no save ever blocks: a named pipe without a reader, or one
// whose reader is slow, is waited for in short steps until the control is
// cancelled, which ends the save with exact::ECancelled. Without one,
// a pipe is waited for as a shell would.
class SaveBatch {
 public:
  explicit SaveBatch(const exact::ComputeControl* cancelled = nullptr);
  ~SaveBatch();
  SaveBatch(const SaveBatch&) = delete;
  SaveBatch& operator=(const SaveBatch&) = delete;

  void add(std::string_view bytes, const std::filesystem::path& path);
  void commit(const std::function<void()>& alsoWrite = {});

 private:
  const exact::ComputeControl* cancelled_;
  std::vector<std::unique_ptr<internal::PreparedSave>> prepared_;
};

void saveBytes(std::string_view bytes, const std::filesystem::path& path,
               const exact::ComputeControl* cancelled = nullptr);
void saveText(std::string_view text, const std::filesystem::path& path);

// Whether saving to `path` may wait for someone else: a named pipe for its
// reader, a device, a terminal, an open descriptor. A regular file, or a name
// that does not exist yet, never does.
bool mayWait(const std::filesystem::path& path);

// Whether two output names stand for one file: the same text, the same
// existing file, or the same place once every link is followed (also one
// whose target does not exist yet) and "." and ".." are resolved.
//   sameTarget("a.png", "./a.png")            -> true
//   sameTarget("a.png", "b.png"), b.png -> a.png, a.png missing -> true
bool sameTarget(const std::filesystem::path& a, const std::filesystem::path& b);

// Whether `path` names this process's standard output (/dev/stdout,
// /dev/fd/1, a link to either).
bool namesStandardOutput(const std::filesystem::path& path);

}  // namespace files
