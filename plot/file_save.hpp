#pragma once

// Saving for the window's exports and the command-line tool alike, without
// ever destroying what the name stands for:
// - a regular file, or a name that does not exist yet, gets the whole new
//   content or none of it: the data goes to a temporary file beside it, which
//   replaces it only once everything is written (an existing file keeps its
//   permissions);
// - anything else that exists (a named pipe, a device, a terminal) is written
//   to directly, as a shell's redirection would, and stays what it is;
// - a symbolic link is followed to its target, which is saved by these rules,
//   and stays a link.
// Names are bytes: a name that is not valid UTF-8 is saved under exactly those
// bytes.
//
//   savePng(image, "/tmp/plot.png")        -> /tmp/plot.png holds the image
//   saveText("k\tX...", "/tmp/werte.txt")  -> /tmp/werte.txt holds the bytes
//   saveText("k\tX...", "/tmp/fifo")       -> the bytes go into the pipe
//   saveText("k\tX...", "link")            -> link's target holds them; link stays
//   savePng(image, "/nicht/da/plot.png")   -> throws ESaveError
//       "Die Datei „/nicht/da/plot.png“ kann nicht gespeichert werden:
//        Datei oder Verzeichnis nicht gefunden"
//     and no file, not even a partial one, is left behind.

#include <QByteArray>
#include <QImage>
#include <filesystem>
#include <string_view>

#include "platform/exceptions.hpp"

namespace plot {

// A failed save, naming the file as given and the system's reason in German.
class ESaveError : public platform::Exception {
 public:
  ESaveError(const std::filesystem::path& path, std::string_view reason);
};

// The image as the bytes of a PNG file.
QByteArray pngBytes(const QImage& image);

void saveBytes(std::string_view bytes, const std::filesystem::path& path);
void savePng(const QImage& image, const std::filesystem::path& path);
void saveText(std::string_view text, const std::filesystem::path& path);

}  // namespace plot
