// The window at twice the pixel density and on screens smaller than its
// layout: the plot drawn at the screen's resolution, the window scrolled
// within the screen, every component reachable.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QCheckBox>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "fieldwindow/fieldwindow.hpp"
#include "plot/plot.hpp"
#include "ui/plot_panel.hpp"
#include "ui/screen_fit.hpp"
#include "ui_window.hpp"

namespace {

// The 2 x 2 device pixels of the window's pixel (x, y).
bool blockIsUniform(const QImage& image, int x, int y) {
  const QRgb first = image.pixel(2 * x, 2 * y);
  return image.pixel(2 * x + 1, 2 * y) == first && image.pixel(2 * x, 2 * y + 1) == first &&
         image.pixel(2 * x + 1, 2 * y + 1) == first;
}

TEST_F(MainWindow, AtTwiceTheDensityThePlotIsDrawnAtTheScreensResolution) {
  ASSERT_EQ(form.devicePixelRatioF(), 2.0);
  EXPECT_FALSE(click(form.Button1).shown);
  const QImage shown = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), form.size() * 2);

  // The frame at device resolution: three window pixels of outline.
  for (int y = 2 * 119; y < 2 * 122; ++y) EXPECT_EQ(shown.pixel(2 * 400, y), kBlack) << y;

  // The same drawing as a canvas of twice the density makes, unscaled.
  plot::Canvas reference(form.width(), form.height(), 2);
  plot::drawPlotFrame(reference);
  const interference::TInterferenceCurve curve = interference::ComputeCurve(waveInput(4, 0.25, 100, 1, 0.125));
  plot::drawCurve(reference, curve);
  for (int y = 2 * 119; y < 2 * 521; ++y) {
    for (int x = 2 * 79; x < 2 * 721; ++x) {
      ASSERT_EQ(shown.pixel(x, y), reference.image().pixel(x, y) | 0xFF000000u) << "at " << x << "," << y;
    }
  }

  // Through every plot point, and with steps of half a window pixel between
  // them, which an enlarged 1x picture cannot have.
  const auto rows = plot::curveRows(curve);
  int halfSteps = 0;
  for (int k = 0; k < interference::PointCount; ++k) {
    ASSERT_EQ(shown.pixel(2 * (plot::PlotLeft + k), 2 * rows[k]), kBlack) << "point " << k;
    if (!blockIsUniform(shown, plot::PlotLeft + k, rows[k] - 1)) ++halfSteps;
  }
  EXPECT_GT(halfSteps, 0);

  // Copies stay the window's own 642 x 402 pixels, as the command line's.
  QGuiApplication::clipboard()->clear();
  EXPECT_TRUE(chooseFromPlotMenu(&form, "Graphik kopieren"));
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(642, 402));
}

TEST_F(MainWindow, OnALargeEnoughScreenTheWindowStaysAsItIs) {
  const std::unique_ptr<ui::ScrollingFrame> frame = ui::showFitted(form, {0, 0, 1920, 1080});
  EXPECT_EQ(frame, nullptr);
  EXPECT_TRUE(form.isWindow());
  EXPECT_EQ(form.pos(), QPoint(166, 115));
  EXPECT_EQ(form.size(), QSize(1043, 690));
}

// 1366 x 768 with a taskbar of 40 pixels, below or above: the stored layout
// is exactly as tall as the room left, so the window is moved in whole, not
// put into a scrolling frame.
TEST_F(MainWindow, OnAScreenJustTallEnoughTheWindowIsMovedIn) {
  for (const auto& [available, place] : {std::pair{QRect(0, 0, 1366, 728), QPoint(166, 0)},
                                         std::pair{QRect(0, 40, 1366, 728), QPoint(166, 40)}}) {
    SCOPED_TRACE(available.top());
    form.move(166, 115);
    const std::unique_ptr<ui::ScrollingFrame> frame = ui::showFitted(form, available);
    EXPECT_EQ(frame, nullptr);
    EXPECT_TRUE(form.isWindow());
    EXPECT_EQ(form.pos(), place);
    EXPECT_EQ(form.size(), QSize(1043, 690));
  }
}

// 1024 x 768, and a full-HD screen at a scale factor of 2 (960 x 540).
TEST_F(MainWindow, OnASmallScreenTheWindowScrollsAndEveryComponentIsReachable) {
  for (const QRect available : {QRect(0, 0, 1024, 768), QRect(0, 0, 960, 540)}) {
    SCOPED_TRACE(available.width());
    std::unique_ptr<ui::ScrollingFrame> frame = ui::showFitted(form, available);
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    EXPECT_EQ(frame->windowTitle(), form.windowTitle());
    EXPECT_LE(frame->width() + 16, available.width());
    EXPECT_LE(frame->height() + 38, available.height());
    EXPECT_EQ(form.size(), QSize(1043, 690));

    for (QWidget* component : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!component->isVisible()) continue;
      SCOPED_TRACE(component->objectName().toStdString());
      // The whole component, not only an input field's text cursor.
      const QRect geometry = component->geometry();
      frame->ensureVisible(geometry.center().x(), geometry.center().y(), geometry.width() / 2 + 1,
                           geometry.height() / 2 + 1);
      const QRect inViewport(component->mapTo(frame->viewport(), QPoint(0, 0)), component->size());
      EXPECT_TRUE(frame->viewport()->rect().contains(inViewport));
    }

    // Tab brings the focused button into view.
    frame->verticalScrollBar()->setValue(frame->verticalScrollBar()->maximum());
    form.Button5->setFocus();
    QTest::keyClick(form.Button5, Qt::Key_Tab);
    ASSERT_EQ(form.focusWidget(), form.Button6);
    const QRect button(form.Button6->mapTo(frame->viewport(), QPoint(0, 0)), form.Button6->size());
    EXPECT_TRUE(frame->viewport()->rect().contains(button));

    // Closing the frame gives the window back, as its owner created it.
    frame.reset();
    EXPECT_TRUE(form.isWindow());
    form.show();
  }
}

// The "Wellenfeld" window on the same screen (400 x 300 logical pixels): within
// it when opened, with the projector's large text, and in full screen.
TEST_F(MainWindow, TheFieldWindowStaysWithinTheScreen) {
  EXPECT_FALSE(click(form.Button1).shown);
  form.plotPanel()->showFieldWindow();
  fieldwindow::FieldWindow* window = form.plotPanel()->fieldWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  const QRect available = window->screen()->availableGeometry();
  EXPECT_TRUE(available.contains(window->geometry())) << window->geometry().width() << "x" << window->geometry().height();
  auto* projector = window->findChild<QCheckBox*>(QStringLiteral("projektor"));
  ASSERT_NE(projector, nullptr);
  projector->setChecked(true);
  QApplication::processEvents();
  EXPECT_TRUE(available.contains(window->geometry()));
  window->toggleFullScreen();
  projector->setChecked(false);
  projector->setChecked(true);
  QApplication::processEvents();
  EXPECT_TRUE(window->windowState() & Qt::WindowFullScreen);
  EXPECT_TRUE(window->screen()->geometry().contains(window->geometry()));
  window->close();
}

}  // namespace
