#pragma once

// Saving a whole file or nothing, for the window's exports and the command-line
// tool alike: the data goes to a temporary file beside the target, which
// replaces the target only once everything is written.
//
//   savePng(image, "/tmp/plot.png")        -> /tmp/plot.png holds the image
//   saveText("k\tX...", "/tmp/werte.txt")  -> /tmp/werte.txt holds the bytes
//   savePng(image, "/nicht/da/plot.png")   -> throws ESaveError
//       "Die Datei „/nicht/da/plot.png“ kann nicht gespeichert werden: <reason>"
//     and no file, not even a partial one, is left behind.

#include <QImage>
#include <QString>
#include <string_view>

#include "platform/exceptions.hpp"

namespace plot {

// A failed save, naming the file and the reason the system gave.
class ESaveError : public platform::Exception {
 public:
  ESaveError(const QString& path, const QString& reason);
};

void savePng(const QImage& image, const QString& path);
void saveText(std::string_view text, const QString& path);

}  // namespace plot
