// Long commands: they run in the background with a progress bar, can be
// cancelled, and keep the window answering. Durations are those of this
// machine's computation; the limits are seconds, never tight.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProgressBar>
#include <QTest>
#include <algorithm>
#include <memory>

#include "numbertext/numbertext.hpp"
#include "ui/progress_panel.hpp"
#include "ui_window.hpp"

namespace {

// Billions of source steps per sample: hours of work, only ever cancelled.
const Inputs kEndless = {"2000000000", "0,25", "100", "1", "0,125"};
// About a second or two of work here.
const Inputs kLong = {"20000", "0,25", "100", "1", "0,125"};
// A second or so of samples, then the running sum X leaves the double range.
const Inputs kLongThenOverflow = {"300000", "0,25", "100", "1", "1E306"};

class Background : public MainWindow {
 protected:
  ui::ProgressPanel* panel() { return form.findChild<ui::ProgressPanel*>(); }

  void expectCommandEnabled(bool enabled) {
    for (QWidget* widget : {static_cast<QWidget*>(form.Button1), static_cast<QWidget*>(form.Edit1),
                            static_cast<QWidget*>(form.Edit2), static_cast<QWidget*>(form.Edit3),
                            static_cast<QWidget*>(form.Edit4), static_cast<QWidget*>(form.Edit5)}) {
      EXPECT_EQ(widget->isEnabled(), enabled) << widget->objectName().toStdString();
    }
    for (const QPushButton* info : {form.Button2, form.Button4, form.Button12}) {
      EXPECT_TRUE(info->isEnabled()) << info->objectName().toStdString();
    }
  }

  // Clicks Button1 and waits until the command shows its progress panel.
  void startLong(const Inputs& inputs) {
    type(inputs);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    ASSERT_TRUE(form.computing());
    ASSERT_TRUE(waitUntil([&] { return panel()->isVisible(); }, 5000));
  }
};

TEST_F(Background, EscapeCancelsPromptlyAndTheWindowStaysUsable) {
  ASSERT_FALSE(click(form.Button1).shown);
  startLong(kEndless);

  ASSERT_NE(panel(), nullptr);
  EXPECT_TRUE(panel()->isVisible());
  EXPECT_TRUE(plotRegion().contains(panel()->geometry()));
  EXPECT_EQ(panel()->cancelButton()->text(), "Abbrechen");
  expectCommandEnabled(false);
  EXPECT_EQ(panel()->bar()->text(), "0,0 %");

  const BoxCloser closer;
  QElapsedTimer clock;
  clock.start();
  QTest::keyClick(&form, Qt::Key_Escape);
  ASSERT_TRUE(waitUntil([&] { return !form.computing(); }, 5000));
  EXPECT_LT(clock.elapsed(), 3000);
  QTest::qWait(100);
  EXPECT_FALSE(closer.seen().shown);

  EXPECT_FALSE(panel()->isVisible());
  expectCommandEnabled(true);
  EXPECT_EQ(form.Edit6->text(), kDefaultHeight);
  EXPECT_EQ(form.Edit7->text(), kDefaultWidth);
  EXPECT_FALSE(form.plotPanel()->plotAvailable());
  expectEmptyPlot(window());

  type(kDefaults);
  ASSERT_FALSE(click(form.Button1).shown);
  EXPECT_FALSE(form.computing());
  EXPECT_EQ(form.Edit6->text(), kDefaultHeight);
  expectPlotAsDrawnBy(window(), waveInput(4, 0.25, 100, 1, 0.125));
}

TEST_F(Background, ClicksOnTheCommandAreIgnoredWhileInfoButtonsWork) {
  startLong(kEndless);
  form.Edit1->setText("4");  // as a program could; the user cannot, the field is disabled

  QTest::mouseClick(form.Button1, Qt::LeftButton);
  form.Button1Click();
  QTest::qWait(300);
  EXPECT_TRUE(form.computing());
  EXPECT_EQ(form.Edit6->text(), "");

  const SeenBox info = click(form.Button4);
  EXPECT_TRUE(info.shown);
  EXPECT_EQ(info.title, "Info 1 (allgemein):");
  EXPECT_TRUE(form.computing());

  QTest::mouseClick(panel()->cancelButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return !form.computing(); }, 5000));
  EXPECT_EQ(form.Edit6->text(), "");
  expectEmptyPlot(window());
}

TEST_F(Background, ABackgroundCommandEndsAsTheImmediateOneWould) {
  ASSERT_FALSE(click(form.Button1).shown);
  startLong(kLong);
  {
    const BoxCloser idle(60000);
    int largestShown = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
          if (form.computing()) largestShown = std::max(largestShown, panel()->bar()->value());
          return !form.computing();
        },
        60000));
    EXPECT_FALSE(idle.seen().shown);
    EXPECT_GT(largestShown, 0);  // the bar moved while the command ran
  }

  const interference::TWaveInput input = waveInput(20000, 0.25, 100, 1, 0.125);
  const interference::TInterferenceCurve curve = interference::ComputeCurve(input);
  EXPECT_EQ(form.Edit6->text().toStdString(), numbertext::formatNumber(curve.GraphHeight, U','));
  EXPECT_EQ(form.Edit7->text(), "80");
  EXPECT_TRUE(form.plotPanel()->plotAvailable());
  expectCommandEnabled(true);
  EXPECT_EQ(form.focusWidget(), form.Button1);
  expectPlotAsDrawnBy(window(), input);

  // An error met in the background shows the same box; the fields keep the
  // last result.
  startLong(kLongThenOverflow);
  const BoxCloser closer(60000);
  ASSERT_TRUE(waitUntil([&] { return closer.seen().shown; }, 60000));
  EXPECT_EQ(closer.seen().text, "Gleitkommaüberlauf.");
  EXPECT_EQ(closer.seen().icon, QMessageBox::Critical);
  EXPECT_FALSE(form.computing());
  EXPECT_EQ(form.Edit6->text().toStdString(), numbertext::formatNumber(curve.GraphHeight, U','));
  EXPECT_FALSE(form.plotPanel()->plotAvailable());
  expectEmptyPlot(window());
}

TEST(BackgroundEnd, ClosingOrDestroyingTheWindowStopsTheComputationAtOnce) {
  for (const bool closeFirst : {true, false}) {
    SCOPED_TRACE(closeFirst ? "close" : "destroy");
    auto form = std::make_unique<TForm1>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->Edit1->setText(kEndless[0]);
    form->Button1Click();
    ASSERT_TRUE(form->computing());

    QElapsedTimer clock;
    clock.start();
    if (closeFirst) {
      form->close();
      EXPECT_FALSE(form->computing());
    }
    form.reset();
    EXPECT_LT(clock.elapsed(), 3000);
  }
}

}  // namespace
