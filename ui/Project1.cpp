// The program entry: the application, the one window, the event loop.

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

#include "ui/Unit1.hpp"

namespace {

bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

int main(int argc, char* argv[]) {
  // Without any display Qt aborts with a long diagnostic; say it in one line.
  if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("QT_QPA_PLATFORM")) {
    std::fputs("kreiswellen: Keine grafische Anzeige gefunden (DISPLAY, WAYLAND_DISPLAY und "
               "QT_QPA_PLATFORM sind nicht gesetzt).\n",
               stderr);
    return 1;
  }
  QApplication application(argc, argv);
  // Qt's own texts (file and print dialogs, "Strg+C" in the menu) in the
  // user's language; without the translation package they stay English.
  QTranslator qtTexts;
  if (qtTexts.load(QLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTexts);
  }
  TForm1 Form1;
  Form1.show();
  return QApplication::exec();
}
