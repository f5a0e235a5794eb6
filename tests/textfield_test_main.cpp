// A QApplication around the input fields' suites, set up as the program sets
// it up.

#include <gtest/gtest.h>

#include <QApplication>

#include "textfield/textfield.hpp"

int main(int argc, char* argv[]) {
  // The fields are compared with line edits on screen; without a display off-screen.
#ifdef _WIN32
  // Off-screen, Qt on Windows finds no fonts at all (it looks in its own
  // folder only): the tests use the system's windows and fonts, as the program
  // does.
  qputenv("QT_QPA_PLATFORM", "windows");
#else
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
  QApplication application(argc, argv);
  textfield::installAccessibility();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
