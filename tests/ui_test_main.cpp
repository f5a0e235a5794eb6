// A QApplication around the GoogleTest suites of the window.

#include <gtest/gtest.h>

#include <QApplication>

#include "textfield/textfield.hpp"
#include "ui/application_fonts.hpp"

int main(int argc, char* argv[]) {
  // The tests drive a real window; without a display they run off-screen.
#ifdef _WIN32
  // Off-screen, Qt on Windows finds no fonts at all (it looks in its own
  // folder only): the tests use the system's windows and fonts, as the program
  // does.
  qputenv("QT_QPA_PLATFORM", "windows");
#else
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
  QApplication application(argc, argv);
  // As the program does at start-up.
  textfield::installAccessibility();
  ui::useDesignWidths();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
