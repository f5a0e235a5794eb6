// The program entry: the application, the one window, the event loop.

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/display.hpp"
#include "platform/standard_output.hpp"
#include "textfield/textfield.hpp"
#include "ui/Unit1.hpp"
#include "ui/application_fonts.hpp"
#include "ui/plot_panel.hpp"
#include "ui/screen_fit.hpp"

namespace {

bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// Holds back Qt's messages while the application connects to the display.
// If the connection fails for good, Qt ends the program through a fatal
// message: the held-back diagnostics are dropped, one German line names the
// display, and the status is 1. Once connected, what was held back is passed
// on as usual.
class DisplayStartup {
 public:
  DisplayStartup() { previous_ = qInstallMessageHandler(&DisplayStartup::hold); }
  ~DisplayStartup() { qInstallMessageHandler(previous_); }
  DisplayStartup(const DisplayStartup&) = delete;
  DisplayStartup& operator=(const DisplayStartup&) = delete;

  void succeeded() const {
    qInstallMessageHandler(previous_);
    for (const Held& message : held()) {
      const QMessageLogContext context(nullptr, 0, nullptr, message.category);
      qt_message_output(message.type, context, message.text);
    }
    held().clear();
  }

 private:
  // Categories are names with static storage; file and function are not kept.
  struct Held {
    QtMsgType type;
    const char* category;
    QString text;
  };
  static std::vector<Held>& held() {
    static std::vector<Held> messages;
    return messages;
  }

  static void hold(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
      held().push_back({type, context.category, message});
      return;
    }
    const char* display = std::getenv(isSet("WAYLAND_DISPLAY") && !isSet("DISPLAY") ? "WAYLAND_DISPLAY" : "DISPLAY");
    std::fprintf(stderr, "kreiswellen: Die grafische Anzeige „%s“ ist nicht erreichbar.\n",
                 display != nullptr ? display : "");
    std::_Exit(1);
  }

  QtMessageHandler previous_;
};

}  // namespace

int main(int argc, char* argv[]) {
  // A message on standard error into a closed pipe must not end the window
  // and lose the user's curves.
  platform::keepRunningOnBrokenPipes();
  // Without any display Qt aborts with a long diagnostic; say it in one line.
  if (!platform::displayNamed()) {
    std::fputs("kreiswellen: Keine grafische Anzeige gefunden (DISPLAY, WAYLAND_DISPLAY und "
               "QT_QPA_PLATFORM sind nicht gesetzt).\n",
               stderr);
    return 1;
  }
  // A display that is named but cannot be reached ends the same way, instead
  // of Qt's several English lines and an abort.
  const DisplayStartup startup;
  QApplication application(argc, argv);
  startup.succeeded();
  textfield::installAccessibility();
  ui::useDesignWidths();
  // Qt's own texts (file and print dialogs, "Strg+C" in the menu) in the
  // user's language; without the translation package they stay English.
  QTranslator qtTexts;
  if (qtTexts.load(QLocale(), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qtTexts);
  }
  TForm1 Form1;
  const auto frame = ui::showFitted(Form1, QGuiApplication::primaryScreen()->availableGeometry());
  // A lesson file given on the command line, as a double click on one gives it.
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() > 1) Form1.plotPanel()->openSetupFile(arguments.at(1));
  return QApplication::exec();
}
