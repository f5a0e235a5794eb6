#include "ui/application_fonts.hpp"

#include <QApplication>
#include <QFont>

#include "platform/display.hpp"

namespace ui {

void useDesignWidths() {
  if (!platform::hintingWidensText()) return;
  // Every font of the program, style sheets' and painters' included, takes
  // what it does not set itself from the application's font.
  QFont font = QApplication::font();
  font.setHintingPreference(QFont::PreferNoHinting);
  QApplication::setFont(font);
}

}  // namespace ui
