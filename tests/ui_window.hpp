#pragma once

// The window under test, shown on the offscreen platform, with the helpers the
// window suites share: typing the five inputs, clicking with a box closer
// standing by, and reading the plot back from the window's pixels.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>

#include "interference/interference.hpp"
#include "plot/plot.hpp"
#include "ui/Unit1.hpp"
#include "sanitized.hpp"
#include "ui_box_closer.hpp"

using Inputs = std::array<QString, 5>;

inline const Inputs kDefaults = {"4", "0,25", "100", "1", "0,125"};
inline const QString kDefaultHeight = "3,98668081396752";
inline const QString kDefaultWidth = "80";

inline constexpr QRgb kBlack = 0xFF000000u;
inline constexpr QRgb kWhite = 0xFFFFFFFFu;

class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }

  // Clicks, and when the click started a command, waits for it to end as the
  // user waits for the curve or the box.
  SeenBox click(QPushButton* button) {
    const BoxCloser closer;
    QSignalSpy ended(&form, &TForm1::commandEnded);
    const bool computingBefore = form.computing();
    QTest::mouseClick(button, Qt::LeftButton);
    if (!computingBefore && form.computing() && ended.isEmpty()) {
      EXPECT_TRUE(ended.wait(20000));
    }
    return closer.seen();
  }

  void type(const Inputs& inputs) {
    textfield::TextField* const edits[] = {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5};
    for (int i = 0; i < 5; ++i) edits[i]->setText(inputs[i]);
  }

  QImage window() { return form.grab().toImage().convertToFormat(QImage::Format_RGB32); }

  QRgb background() const { return form.palette().color(QPalette::Window).rgb(); }

  TForm1 form;
};

// The plot rectangle with its outline: columns 79..720, rows 119..520.
inline QRect plotRegion() { return {79, 119, 642, 402}; }

inline interference::TWaveInput waveInput(std::int32_t n, double lambda, double D, double d, double dx) {
  return {n, lambda, D, d, dx};
}

// The window's plot area, outline included, against the same drawing on a
// canvas of our own.
inline void expectPlotAsDrawnBy(const QImage& window, const interference::TWaveInput& input) {
  plot::Canvas reference(window.width(), window.height());
  plot::drawPlotFrame(reference);
  plot::drawCurve(reference, interference::ComputeCurve(input));
  for (int y = 119; y <= 520; ++y) {
    for (int x = 79; x <= 720; ++x) {
      ASSERT_EQ(window.pixel(x, y), reference.image().pixel(x, y)) << "at " << x << "," << y;
    }
  }
}

inline void expectEmptyPlot(const QImage& window) {
  for (int y = 119; y <= 520; ++y) {
    for (int x = 79; x <= 720; ++x) {
      const bool outline = x <= 81 || x >= 718 || y <= 121 || y >= 518;
      ASSERT_EQ(window.pixel(x, y), outline ? kBlack : kWhite) << "at " << x << "," << y;
    }
  }
}

// Sets LC_ALL and tells the window its locale changed, as the desktop does.
inline void announceLocale(QWidget& window, const char* locale) {
  qputenv("LC_ALL", locale);
  QEvent change(QEvent::LocaleChange);
  QCoreApplication::sendEvent(&window, &change);
}

// Right-clicks the plot and triggers the menu entry `choose`, as a user would;
// tells whether the entry was there and enabled (else the menu just closes).
inline bool chooseFromPlotMenu(QWidget* window, const QString& choose) {
  bool found = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    poll.stop();
    for (QAction* action : menu->actions()) {
      if (action->text() == choose && action->isEnabled()) {
        found = true;
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
        return;
      }
    }
    menu->close();
  });
  poll.start(10);
  QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier, plotRegion().center());
  QTest::qWait(50);
  return found;
}

// Lets the event loop run until `done` holds, woken by each `signal` of
// `sender` rather than by polling; false once a wait of `timeoutMs` passes
// without one. Timeouts are generous: the machine is shared.
template <typename Sender, typename Signal>
bool waitForSignal(const Sender* sender, Signal signal, const std::function<bool()>& done, int timeoutMs = 20000) {
  QSignalSpy spy(sender, signal);
  while (!done()) {
    if (!spy.wait(timeoutMs)) return false;
  }
  return true;
}

// Lets the event loop run until `done` holds or `timeoutMs` has passed; tells
// which. Timeouts are generous: the machine is shared.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 20000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    QTest::qWait(10);
  }
  return true;
}
