// The window suites on a screen of twice the pixel density, as on a projector
// started with QT_SCALE_FACTOR=2: the factor must be set before the
// application starts. The offscreen screen is then 400 x 300 logical pixels,
// far smaller than the stored layout.

#include <gtest/gtest.h>

#include <QApplication>

#include "textfield/textfield.hpp"

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "2");
  QApplication application(argc, argv);
  textfield::installAccessibility();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
