// The window at twice the pixel density and on screens smaller than its
// layout: the plot drawn at the screen's resolution, the window scrolled
// within the screen, every component reachable.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QCheckBox>
#include <QScreen>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>

#include "fieldwindow/fieldwindow.hpp"
#include "plot/plot.hpp"
#include "ui/plot_panel.hpp"
#include "ui/main_frame.hpp"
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

// Beneath the menu bar the form is the stored layout, at the stored place.
TEST_F(MainWindow, OnALargeEnoughScreenTheWindowStaysAsItIs) {
  const std::unique_ptr<ui::MainFrame> frame = ui::showFitted(form, {0, 0, 1920, 1080});
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
  EXPECT_EQ(frame->pos(), QPoint(166, 115));
  EXPECT_EQ(form.size(), QSize(1043, 690));
  EXPECT_EQ(form.mapTo(frame.get(), QPoint(0, 0)), QPoint(0, frame->menuBar()->height()));
  EXPECT_EQ(frame->size(), QSize(1043, 690 + frame->menuBar()->height()));
  EXPECT_TRUE(frame->scrollArea()->viewport()->rect().contains(QRect(QPoint(0, 0), form.size())));
}

// 1366 x 768 with a taskbar of 40 pixels, below or above: the window is moved
// in whole, and only the menu bar's height scrolls.
TEST_F(MainWindow, OnAScreenJustTallEnoughTheWindowIsMovedIn) {
  for (const auto& [available, place] : {std::pair{QRect(0, 0, 1366, 728), QPoint(166, 0)},
                                         std::pair{QRect(0, 40, 1366, 728), QPoint(166, 40)}}) {
    SCOPED_TRACE(available.top());
    form.move(166, 115);
    const std::unique_ptr<ui::MainFrame> frame = ui::showFitted(form, available);
    EXPECT_EQ(frame->pos(), place);
    EXPECT_EQ(form.size(), QSize(1043, 690));
    EXPECT_LE(frame->height() + 38, available.height());
  }
}

// 1024 x 768, and a full-HD screen at a scale factor of 2 (960 x 540).
TEST_F(MainWindow, OnASmallScreenTheWindowScrollsAndEveryComponentIsReachable) {
  for (const QRect available : {QRect(0, 0, 1024, 768), QRect(0, 0, 960, 540)}) {
    SCOPED_TRACE(available.width());
    std::unique_ptr<ui::MainFrame> frame = ui::showFitted(form, available);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    QScrollArea* scroll = frame->scrollArea();
    EXPECT_EQ(frame->windowTitle(), form.windowTitle());
    EXPECT_LE(frame->width() + 16, available.width());
    EXPECT_LE(frame->height() + 38, available.height());
    EXPECT_EQ(form.size(), QSize(1043, 690));

    for (QWidget* component : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!component->isVisible()) continue;
      SCOPED_TRACE(component->objectName().toStdString());
      // The whole component, not only an input field's text cursor.
      const QRect geometry = component->geometry();
      scroll->ensureVisible(geometry.center().x(), geometry.center().y(), geometry.width() / 2 + 1,
                            geometry.height() / 2 + 1);
      const QRect inViewport(component->mapTo(scroll->viewport(), QPoint(0, 0)), component->size());
      EXPECT_TRUE(scroll->viewport()->rect().contains(inViewport));
    }

    // Tab brings the focused button into view.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    form.Button5->setFocus();
    QTest::keyClick(form.Button5, Qt::Key_Tab);
    ASSERT_EQ(form.focusWidget(), form.Button6);
    const QRect button(form.Button6->mapTo(scroll->viewport(), QPoint(0, 0)), form.Button6->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(button));

    // Closing the frame gives the window back, as its owner created it.
    frame.reset();
    EXPECT_TRUE(form.isWindow());
    form.show();
  }
}

// For a projector at 960 x 540 (full HD at twice the scale): the plot, the five
// inputs, the command and both outputs within the part of the form shown, which
// fits that screen with the menu bar, with larger text; back to the stored
// layout, pixel for pixel, when switched off.
TEST_F(MainWindow, TheProjectorShowsPlotInputsCommandAndOutputsTogether) {
  EXPECT_FALSE(click(form.Button1).shown);
  std::unique_ptr<ui::MainFrame> frame = ui::showFitted(form, {0, 0, 960, 540});
  ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
  const QImage before = form.grab().toImage();
  frame->toggleFullScreen();
  frame->setProjector(true);
  QApplication::processEvents();
  QWidget* shown = frame->scrollArea()->widget();
  EXPECT_LE(shown->width(), 960);
  EXPECT_LE(shown->height() + frame->menuBar()->sizeHint().height(), 540);
  for (QWidget* component : std::initializer_list<QWidget*>{form.plotPanel(), form.Edit1, form.Edit2, form.Edit3, form.Edit4,
                                                            form.Edit5, form.Button1, form.Edit6, form.Edit7}) {
    SCOPED_TRACE(component->objectName().toStdString());
    EXPECT_TRUE(component->isVisible());
    EXPECT_TRUE(shown->rect().contains(QRect(component->mapTo(shown, QPoint(0, 0)), component->size())));
  }
  EXPECT_GE(form.Edit1->fontInfo().pixelSize(), 15);
  EXPECT_FALSE(form.Button2->isVisible());
  EXPECT_TRUE(frame->isFullScreen());

  frame->setProjector(false);
  frame->toggleFullScreen();
  QApplication::processEvents();
  const QImage after = form.grab().toImage();
  ASSERT_EQ(after.size(), before.size());
  int differences = 0;
  for (int y = 0; y < after.height(); ++y) {
    for (int x = 0; x < after.width(); ++x) {
      if (after.pixel(x, y) != before.pixel(x, y)) {
        if (differences++ < 5) ADD_FAILURE() << x << "," << y;
      }
    }
  }
  EXPECT_EQ(differences, 0);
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
