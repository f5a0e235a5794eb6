// The window suites on a screen of twice the pixel density, as on a projector
// started with QT_SCALE_FACTOR=2: the factor must be set before the
// application starts. The offscreen screen is then 400 x 300 logical pixels,
// far smaller than the stored layout.

#include <gtest/gtest.h>

#include <QApplication>

#include "textfield/textfield.hpp"
#include "ui/application_fonts.hpp"

int main(int argc, char* argv[]) {
#ifdef _WIN32
  // Off-screen, Qt on Windows finds no fonts at all (it looks in its own
  // folder only): the tests use the system's windows and fonts, as the program
  // does.
  qputenv("QT_QPA_PLATFORM", "windows");
#else
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication application(argc, argv);
  textfield::installAccessibility();
  ui::useDesignWidths();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
