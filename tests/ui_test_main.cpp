// A QApplication around the GoogleTest suites of the window.

#include "ui/application_fonts.hpp"
#include "widget_test_main.hpp"

int main(int argc, char* argv[]) { return runWidgetSuites(argc, argv, ui::useDesignWidths); }
