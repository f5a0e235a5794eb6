// A QApplication around the input fields' suites, set up as the program sets
// it up.

#include <gtest/gtest.h>

#include <QApplication>

#include "textfield/textfield.hpp"

int main(int argc, char* argv[]) {
  // The fields are compared with line edits on screen; without a display off-screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  textfield::installAccessibility();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
