// The window suites on a screen of twice the pixel density, as on a projector
// started with QT_SCALE_FACTOR=2: the factor must be set before the
// application starts. The offscreen screen is then 400 x 300 logical pixels,
// far smaller than the stored layout.

#include "ui/application_fonts.hpp"
#include "widget_test_main.hpp"

int main(int argc, char* argv[]) {
  qputenv("QT_SCALE_FACTOR", "2");
  return runWidgetSuites(argc, argv, ui::useDesignWidths);
}
