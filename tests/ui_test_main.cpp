// A QApplication around the GoogleTest suites of the window.

#include <gtest/gtest.h>

#include <QApplication>

#include "textfield/textfield.hpp"

int main(int argc, char* argv[]) {
  // The tests drive a real window; without a display they run off-screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // As the program does at start-up.
  textfield::installAccessibility();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
