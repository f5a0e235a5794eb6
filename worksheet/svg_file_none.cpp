// A build without Qt's SVG module (the Windows build: Debian's source of it
// cannot be fetched for the cross build) writes PDF and PNG only.
#include "platform/exceptions.hpp"
#include "worksheet/internal/svg_file.hpp"

namespace worksheet {

bool canWriteSvg() { return false; }

namespace internal {

void writeSvg(const Figure&, QIODevice&) {
  throw platform::Exception("Diese Ausgabe des Programms kann keine SVG-Zeichnungen schreiben; PDF und PNG gehen");
}

}  // namespace internal

}  // namespace worksheet
