// A QApplication around the input fields' suites: the fields are compared with
// line edits on screen.

#include "widget_test_main.hpp"

int main(int argc, char* argv[]) { return runWidgetSuites(argc, argv); }
