// The window at 125 % and 150 % (the desktop's usual fractional scale
// factors), one factor a run: KREISWELLEN_TEST_SCALE names it, and it becomes
// QT_SCALE_FACTOR before the application starts. The plot is drawn at the
// next whole density and scaled down to the screen's, never the window's
// own pixels enlarged.

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "plot/plot.hpp"
#include "ui/application_fonts.hpp"
#include "ui_window.hpp"
#include "widget_test_main.hpp"

namespace {

TEST_F(MainWindow, AtAFractionalScaleThePlotIsDrawnAtLeastAtTheScreensDensity) {
  const double ratio = form.devicePixelRatioF();
  ASSERT_GT(ratio, 1);
  ASSERT_NE(ratio, std::floor(ratio));
  const int whole = static_cast<int>(std::ceil(ratio));
  EXPECT_FALSE(click(form.Button1).shown);

  const QImage& drawn = form.plotPanel()->retainedImage();
  EXPECT_EQ(drawn.devicePixelRatio(), whole);
  ASSERT_EQ(drawn.size(), form.size() * whole);
  // The drawing is that of a canvas of the whole density, pixel for pixel.
  plot::Canvas reference(form.width(), form.height(), whole);
  plot::drawPlotFrame(reference);
  plot::drawCurve(reference, interference::ComputeCurve(waveInput(4, 0.25, 100, 1, 0.125)));
  for (int y = whole * 119; y < whole * 521; ++y) {
    for (int x = whole * 79; x < whole * 721; ++x) {
      ASSERT_EQ(drawn.pixel(x, y) | 0xFF000000u, reference.image().pixel(x, y) | 0xFF000000u) << "at " << x << "," << y;
    }
  }
  // The window shows it at the screen's own density.
  EXPECT_EQ(form.grab().size(), (QSizeF(form.size()) * ratio).toSize());
}

}  // namespace

int main(int argc, char* argv[]) {
  const QByteArray scale = qgetenv("KREISWELLEN_TEST_SCALE");
  qputenv("QT_SCALE_FACTOR", scale.isEmpty() ? QByteArray("1.5") : scale);
  return runWidgetSuites(argc, argv, ui::useDesignWidths);
}
