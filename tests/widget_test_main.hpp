#pragma once

// How every widget suite starts: on its display, with the application set up
// as the program sets it up, then GoogleTest. `prepare`, when given, runs once
// the application exists, before the first test.

#include <gtest/gtest.h>

#include <QApplication>

#include "textfield/textfield.hpp"

inline int runWidgetSuites(int argc, char* argv[], void (*prepare)() = nullptr) {
#ifdef _WIN32
  // Off-screen, Qt on Windows finds no fonts at all (it looks in its own
  // folder only): the tests use the system's windows and fonts, as the program
  // does.
  qputenv("QT_QPA_PLATFORM", "windows");
  // Windows' own file dialogs lie outside Qt, where no test can type a name
  // into them: the tests answer Qt's, as on Linux.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
#else
  // The tests drive real windows; without a display they run off-screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
  QApplication application(argc, argv);
  textfield::installAccessibility();
  if (prepare != nullptr) prepare();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
