// Measuring and comparing on the plot: the cursor and its readout, the
// intensity view, the grating formula's markers, kept curves, the maxima table
// and the demonstration settings, driven with real clicks and keys.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <ostream>
#include <sstream>
#include <vector>

#include "analysis/analysis.hpp"
#include "cli/cli.hpp"
#include "plot/annotations.hpp"
#include "plot/plot_image.hpp"
#include "fieldwindow/fieldwindow.hpp"
#include "ui/plot_view.hpp"
#include "ui/maxima_dialog.hpp"
#include "ui_window.hpp"

// Readable QStrings in the failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// Triggers a menu entry as chooseFromPlotMenu does, then gives the activation
// back to the window, as the desktop does once the popup has gone: the
// offscreen platform does not, and the window's shortcuts need it.
bool chooseFromMenu(TForm1& form, const QString& entry) {
  const bool found = chooseFromPlotMenu(&form, entry);
  form.activateWindow();
  EXPECT_TRUE(waitUntil([&] { return QApplication::activeWindow() == &form; }, 5000));
  return found;
}

// Where the pointer stands over plot point k, in the plot view's coordinates.
QPoint overPoint(int k, int y = 200) { return {plot::PlotLeft + k - plot::kImageLeft, y}; }

class Measure : public MainWindow {
 protected:
  // The plot region as drawPlot paints it on a canvas of our own.
  QImage expected(const Inputs& texts, const interference::TWaveInput& input, const plotlayers::PlotLayers& layers) {
    plot::Canvas reference(window().width(), window().height());
    plot::drawPlot(reference, input, texts, interference::ComputeCurve(input), layers);
    return plot::plotImage(reference);
  }
  QImage shownPlot() { return window().copy(plotRegion()); }
  // The window's own drawing of the plot, without the cursor's overlay.
  QImage plotBelowOverlay() {
    form.plotPanel()->plotView()->hide();
    const QImage image = shownPlot();
    form.plotPanel()->plotView()->show();
    return image;
  }

  QImage copied() {
    form.Button1->setFocus();
    QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier);
    return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  }

  // Two steps, so the pointer really moves even when it already stood there.
  // Each goes through the window as the window system hands a move over, and
  // has arrived on return: QTest moves a widget's pointer by placing the
  // system cursor instead, whose move Windows reports some time later.
  void moveTo(int k) {
    QWidget* view = form.plotPanel()->plotView();
    QWindow* handle = view->window()->windowHandle();
    for (const int y : {150, 200}) QTest::mouseMove(handle, handle->mapFromGlobal(view->mapToGlobal(overPoint(k, y))));
  }
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(form.plotPanel()->plotView(), key, modifiers);
  }
};

TEST_F(Measure, TheCursorIsAnOverlayAndTheDefaultViewIsUnchanged) {
  ASSERT_FALSE(click(form.Button1).shown);
  expectPlotAsDrawnBy(window(), waveInput(4, 0.25, 100, 1, 0.125));
  EXPECT_EQ(form.plotPanel()->chosenPoint(), -1);
  const QImage plain = shownPlot();

  QSignalSpy chosen(form.plotPanel(), &ui::PlotPanel::pointChosen);
  moveTo(462);
  EXPECT_EQ(form.plotPanel()->chosenPoint(), 462);
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.takeFirst().at(0).toInt(), 462);

  // On the screen: the cursor's column is no longer the curve's white and black.
  const QImage withCursor = window();
  EXPECT_NE(withCursor.copy(plotRegion()), plain);
  EXPECT_NE(withCursor.pixel(80 + 462, 300), kWhite);
  EXPECT_NE(withCursor.pixel(80 + 462, 300), kBlack);
  // The readout box keeps clear of the cursor's column.
  const QRect readout = form.plotPanel()->plotView()->readoutRect().translated(plot::kImageLeft, plot::kImageTop);
  EXPECT_FALSE(readout.isEmpty());
  EXPECT_TRUE(80 + 462 < readout.left() || 80 + 462 > readout.right());

  // In the copy: nothing of it.
  form.Button1->setFocus();
  QTest::keyClick(&form, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), plain);

  // A new command takes the cursor away with the old curve.
  ASSERT_FALSE(click(form.Button1).shown);
  EXPECT_EQ(form.plotPanel()->chosenPoint(), -1);
  EXPECT_EQ(shownPlot(), plain);
}

TEST_F(Measure, ReadoutTextsMarkerAndKeys) {
  QSignalSpy drawn(form.plotPanel(), &ui::PlotPanel::curveDrawn);
  ASSERT_FALSE(click(form.Button1).shown);
  EXPECT_EQ(drawn.count(), 1);
  ASSERT_TRUE(form.plotPanel()->drawnPlot().has_value());
  EXPECT_EQ(form.plotPanel()->drawnPlot()->curve.GraphWidth, 80);

  moveTo(462);
  EXPECT_EQ(form.plotPanel()->plotView()->readoutLines(),
            QStringList({"k = 462", "x = 57,75", "α = 30,0064°", "Amplitude = 3,98668", "Intensität = 1"}));
  moveTo(0);
  EXPECT_EQ(form.plotPanel()->plotView()->readoutLines(),
            QStringList({"k = 0", "x = 0", "α = 0°", "Amplitude = 3,96846", "Intensität = 0,990881"}));

  // A click marks point 207; from there the cursor measures the fringe spacing.
  QTest::mouseClick(form.plotPanel()->plotView(), Qt::LeftButton, Qt::NoModifier, overPoint(207));
  EXPECT_EQ(form.plotPanel()->plotView()->markedPoint(), 207);
  EXPECT_EQ(form.plotPanel()->plotView()->hasFocus(), true);
  QSignalSpy chosen(form.plotPanel(), &ui::PlotPanel::pointChosen);
  key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(form.plotPanel()->chosenPoint(), 290);
  key(Qt::Key_Right, Qt::ShiftModifier);
  key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(form.plotPanel()->chosenPoint(), 462);
  EXPECT_EQ(form.plotPanel()->plotView()->readoutLines().last(), "Δx = 31,875");
  key(Qt::Key_Left);
  EXPECT_EQ(form.plotPanel()->chosenPoint(), 461);
  key(Qt::Key_Right);
  key(Qt::Key_Right);
  EXPECT_EQ(form.plotPanel()->chosenPoint(), 463);
  key(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(form.plotPanel()->chosenPoint(), 462);
  EXPECT_EQ(chosen.count(), 7);
  key(Qt::Key_Delete);
  EXPECT_EQ(form.plotPanel()->plotView()->markedPoint(), -1);
  EXPECT_EQ(form.plotPanel()->plotView()->readoutLines().size(), 5);
  // The ends hold the cursor.
  moveTo(638);
  key(Qt::Key_Right);
  key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(form.plotPanel()->chosenPoint(), 638);
}

// Measuring without a mouse, and a click that means the extremum it lands near.
TEST_F(Measure, KeyboardMeasuringAndSnappingClicks) {
  ASSERT_FALSE(click(form.Button1).shown);
  ui::PlotView* view = form.plotPanel()->plotView();
  // The plot comes last in the Tab order, after the output fields, and a
  // cursor with it.
  form.Edit7->setFocus();
  QTest::keyClick(form.Edit7, Qt::Key_Tab);
  ASSERT_TRUE(view->hasFocus());
  EXPECT_EQ(form.plotPanel()->chosenPoint(), 0);

  const interference::TInterferenceCurve curve = form.plotPanel()->drawnPlot()->curve;
  const std::vector<int> maxima = analysis::localMaxima(curve);
  const std::vector<int> minima = analysis::localMinima(curve);
  ASSERT_GE(minima.size(), 3u);
  key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(form.plotPanel()->chosenPoint(), 73);
  key(Qt::Key_Space);
  EXPECT_EQ(view->markedPoint(), 73);
  key(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(form.plotPanel()->chosenPoint(), analysis::neighbouringMaximum(minima, 73, true));
  EXPECT_GT(form.plotPanel()->chosenPoint(), 73);
  EXPECT_LT(curve.Amplitude[form.plotPanel()->chosenPoint()], 0.1);  // a zero between the maxima
  key(Qt::Key_Right, Qt::ControlModifier);
  key(Qt::Key_Left, Qt::ControlModifier);
  EXPECT_EQ(form.plotPanel()->chosenPoint(), analysis::neighbouringMaximum(minima, 73, true));
  key(Qt::Key_Return);
  EXPECT_EQ(view->markedPoint(), form.plotPanel()->chosenPoint());
  key(Qt::Key_Delete);
  key(Qt::Key_Enter);
  EXPECT_EQ(view->markedPoint(), form.plotPanel()->chosenPoint());

  // Within 4 points of an extremum a click snaps to it; Alt keeps the pixel;
  // farther off a click marks where it lands.
  const auto clickAt = [&](int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseClick(view, Qt::LeftButton, modifiers, overPoint(k));
    return view->markedPoint();
  };
  EXPECT_EQ(clickAt(203), 207);
  EXPECT_EQ(clickAt(211), 207);
  EXPECT_EQ(clickAt(205, Qt::AltModifier), 205);
  const int minimum = minima[1];
  EXPECT_EQ(clickAt(minimum - 3), minimum);
  int free = 0;
  for (int k = 10; k < 630 && free == 0; ++k) {
    const auto near = [k](const std::vector<int>& points) {
      return std::any_of(points.begin(), points.end(), [k](int p) { return std::abs(p - k) <= 4; });
    };
    if (!near(maxima) && !near(minima)) free = k;
  }
  ASSERT_NE(free, 0);
  EXPECT_EQ(clickAt(free), free);

  // The values file has a shortcut of its own.
  EXPECT_EQ(form.findChild<QAction*>("saveValuesAction")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
}

// The readout keeps clear of the legend and the markers' labels where it can.
TEST_F(Measure, TheReadoutLeavesTheLabelsVisible) {
  type({"2", "0,75", "1", "3,3", "0,01"});
  ASSERT_FALSE(click(form.Button1).shown);
  ASSERT_TRUE(chooseFromMenu(form, "Maxima nach der Gitterformel"));
  const experiment::DrawnPlot& drawn = *form.plotPanel()->drawnPlot();
  const std::vector<QRect> areas =
      plot::annotationAreas(drawn.inputs, form.plotPanel()->plotLayers(), drawn.input, drawn.curve);
  for (const int k : {600, 500, 300}) {
    SCOPED_TRACE(k);
    moveTo(k);
    const QRect readout = form.plotPanel()->plotView()->readoutRect().translated(plot::kImageLeft, plot::kImageTop);
    for (const QRect& area : areas) EXPECT_FALSE(readout.intersects(area));
  }
}

TEST_F(Measure, TheWellenfeldWindowFollowsTheCursor) {
  ASSERT_FALSE(click(form.Button1).shown);
  ASSERT_TRUE(chooseFromMenu(form, "Wellenfeld und Zeiger …"));
  fieldwindow::FieldWindow* field = form.plotPanel()->fieldWindow();
  ASSERT_NE(field, nullptr);
  // It opens where the cursor stands: the menu was opened over the plot.
  EXPECT_NE(form.plotPanel()->chosenPoint(), -1);
  EXPECT_EQ(field->chosenPoint(), form.plotPanel()->chosenPoint());
  moveTo(100);
  EXPECT_EQ(field->chosenPoint(), 100);
  key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(field->chosenPoint(), 129);
  field->close();
}

// A marker near the plot's right edge has its "m=" label on its left: no
// label runs over the outline or out of the plot. With a step of 0,0917 the
// grating's m = 2 lies at column 710.
TEST_F(Measure, AMarkersLabelNearTheRightEdgeStaysInThePlot) {
  const Inputs near = {"4", "0,25", "100", "1", "0,0917"};
  type(near);
  ASSERT_FALSE(click(form.Button1).shown);
  ASSERT_TRUE(chooseFromMenu(form, "Maxima nach der Gitterformel"));
  const QImage& drawn = form.plotPanel()->retainedImage();
  plot::Canvas reference(drawn.width(), drawn.height());
  plot::drawPlotFrame(reference);
  plot::drawCurve(reference, interference::ComputeCurve(waveInput(4, 0.25, 100, 1, 0.0917)));
  // The label's rows at the top of the plot, from the outline to the right.
  for (int y = plot::PlotTop - 1; y < plot::PlotTop + 80; ++y) {
    for (int x = plot::PlotLeft + plot::PlotWidth - 2; x < drawn.width(); ++x) {
      ASSERT_EQ(drawn.pixel(x, y), reference.image().pixel(x, y)) << "at " << x << "," << y;
    }
  }
  // The label is drawn, left of its line.
  int red = 0;
  for (int y = plot::PlotTop + 2; y < plot::PlotTop + 40; ++y) {
    for (int x = 680; x < 709; ++x) red += qRed(drawn.pixel(x, y)) > qBlue(drawn.pixel(x, y)) + 80 ? 1 : 0;
  }
  EXPECT_GT(red, 10);
}

// The path difference is read off wherever two sources are computed: typed 2,
// or typed 1, which the sum computes as 2; not for more.
TEST_F(Measure, ThePathDifferenceIsReadOffForTwoSourcesAndForOneTyped) {
  for (const auto& [count, shown] : {std::pair{"1", true}, std::pair{"2", true}, std::pair{"3", false},
                                     std::pair{"4", false}}) {
    SCOPED_TRACE(count);
    type({count, "0,75", "1", "3,3", "0,01"});
    ASSERT_FALSE(click(form.Button1).shown);
    moveTo(91);
    const QStringList lines = form.plotPanel()->plotView()->readoutLines();
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(std::any_of(lines.begin(), lines.end(),
                          [](const QString& line) { return line.startsWith("Gangunterschied = "); }),
              shown)
        << lines.join(" | ").toStdString();
    if (shown) {
      EXPECT_TRUE(lines.contains("Gangunterschied = 2,006 λ")) << lines.join(" | ").toStdString();
    }
  }
}

TEST_F(Measure, ReadoutWithAPointSeparator) {
  const QByteArray saved = qgetenv("LC_ALL");
  announceLocale(form, "C.UTF-8");
  type({"2", "0.75", "1", "3.3", "0.01"});
  ASSERT_FALSE(click(form.Button1).shown);
  moveTo(265);
  QTest::mouseClick(form.plotPanel()->plotView(), Qt::LeftButton, Qt::NoModifier, overPoint(44));
  key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(form.plotPanel()->plotView()->readoutLines(),
            QStringList({"k = 91", "x = 0.91", "α = 42.3022°", "Amplitude = 1.99967", "Intensität = 0.999672",
                         "Gangunterschied = 2.006 λ", "Δx = 0.47"}));
  // On the exact maximum the path difference is a whole number of wavelengths.
  const experiment::DrawnPlot& drawn = *form.plotPanel()->drawnPlot();
  EXPECT_NEAR(analysis::pathDifferenceInWavelengths(drawn.input, 0.907147544044885), 2, 1e-12);
  announceLocale(form, saved.constData());
}

TEST_F(Measure, IntensityViewFromTheMenuAndBack) {
  ASSERT_FALSE(click(form.Button1).shown);
  ASSERT_TRUE(chooseFromMenu(form, "Intensität statt Amplitude"));
  EXPECT_TRUE(form.plotPanel()->plotLayers().intensity);

  const QImage shown = plotBelowOverlay();
  plotlayers::PlotLayers intensity;
  intensity.intensity = true;
  EXPECT_EQ(shown, expected(kDefaults, waveInput(4, 0.25, 100, 1, 0.125), intensity));
  // Heights trunc(398 I): the main maximum on the first white row, the side
  // maximum at 73 (I = 0.0807) at height 32, point 0 (I = 0.9909) at 394.
  const auto rowOf = [](int height) { return 520 - height - plot::kImageTop; };
  const auto columnOf = [](int k) { return 80 + k - plot::kImageLeft; };
  EXPECT_EQ(shown.pixel(columnOf(462), rowOf(398)), kBlack);
  EXPECT_EQ(shown.pixel(columnOf(73), rowOf(32)), kBlack);
  EXPECT_EQ(shown.pixel(columnOf(73), rowOf(33)), kWhite);
  EXPECT_EQ(shown.pixel(columnOf(1), rowOf(394)), kBlack);

  // Copies and the command-line tool show the same picture, without the cursor
  // the right click left on the screen.
  ASSERT_GE(form.plotPanel()->chosenPoint(), 0);
  EXPECT_EQ(copied(), shown);
  QTemporaryDir directory;
  const QString png = directory.filePath("intensitaet.png");
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(cli::run({"--intensitaet", "--png", png.toStdString(), "4", "0,25", "100", "1", "0,125"}, out, err, U','),
            cli::kSuccess);
  EXPECT_EQ(QImage(png).convertToFormat(QImage::Format_RGB32), shown);

  // A new command keeps the view.
  ASSERT_FALSE(click(form.Button1).shown);
  EXPECT_EQ(plotBelowOverlay(), shown);

  QTest::keyClick(&form, Qt::Key_I, Qt::ControlModifier);
  EXPECT_FALSE(form.plotPanel()->plotLayers().intensity);
  expectPlotAsDrawnBy(window(), waveInput(4, 0.25, 100, 1, 0.125));
}

TEST_F(Measure, GratingMarkersAtTheComputedColumns) {
  ASSERT_FALSE(click(form.Button1).shown);
  ASSERT_TRUE(chooseFromMenu(form, "Maxima nach der Gitterformel"));
  QImage image = window();

  // Far field: m = 1 at x = 25.82 -> point 206.56 -> column 287; m = 2 at
  // 57.74 -> column 542; m = 3 at 113.4 lies beyond the plot. Small angle:
  // 25 and 50 -> columns 280 and 480.
  const auto count = [&](int column, QRgb colour) {
    int n = 0;
    for (int y = 150; y < 500; ++y) n += image.pixel(column, y) == (colour | 0xFF000000u) ? 1 : 0;
    return n;
  };
  for (const int column : {80, 287, 542}) {
    SCOPED_TRACE(column);
    EXPECT_GT(count(column, plot::kExactMaximumColour), 250);
    EXPECT_EQ(count(column - 1, plot::kExactMaximumColour), 0);
    EXPECT_EQ(count(column + 1, plot::kExactMaximumColour), 0);
  }
  for (const int column : {280, 480}) {
    SCOPED_TRACE(column);
    EXPECT_GT(count(column, plot::kSmallAngleColour), 100);  // dashed
  }
  int exactColumns = 0;
  for (int x = 82; x <= 717; ++x) exactColumns += count(x, plot::kExactMaximumColour) > 250 ? 1 : 0;
  EXPECT_EQ(exactColumns, 2);  // 287 and 542; the axis column 80 lies in the outline

  // The envelope of the 4 sources (b = 4): minima at b sin(alpha) = m lambda,
  // ticks along the bottom; m = 4, 8, 12 are principal maxima instead.
  const auto minima = analysis::envelopeMinima({4, 0.25, 100, 1, 0.125});
  ASSERT_EQ(minima.size(), 12u);
  const std::optional<int> first = plot::columnOf(minima[0].position, 0.125);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(*first, 80 + 50);  // 6.27 / 0.125 = 50.2
  EXPECT_EQ(image.pixel(*first, 512), plot::kEnvelopeMinimumColour);
  EXPECT_NE(image.pixel(*first, 480), plot::kEnvelopeMinimumColour);

  // Nothing to mark for a negative wavelength.
  type({"4", "-0,25", "100", "1", "0,125"});
  ASSERT_FALSE(click(form.Button1).shown);
  image = window();
  EXPECT_EQ(count(287, plot::kExactMaximumColour), 0);
}

// Two sources add the exact maxima of the path difference, dash-dotted; the
// legend names every kind of line and the ticks by what they are, says where
// the grating formula fails, and keeps clear of the marker labels.
TEST_F(Measure, ExactTwoSourceMaximaHintsAndNamesInTheLegend) {
  struct Row {
    Inputs inputs;
    QStringList legend;
  };
  // The formula's m = 4 at 2,18, the curve's maximum at 2,65.
  const QString nearField =
      QString::fromStdString(analysis::hintText({analysis::Hint::NearField, 4, 0.468, 0, 0.01}, ","));
  const Row rows[] = {
      {kDefaults, {"Gitterformel", "Kleinwinkelnäherung", "Minima zwischen den Hauptmaxima"}},
      {{"2", "0,75", "1", "3,3", "0,01"},
       {"Gitterformel", "Kleinwinkelnäherung", "Gangunterschied m·λ (exakt)", nearField.left(20)}},
      {{"20", "0,7", "20", "0,1", "0,1"}, {"Gitterformel", "Kleinwinkelnäherung", "Spaltminima"}},
      {{"3", "0,25", "100", "1", "0,125"},
       {"3 eingegeben, gerechnet mit 4 Quellen", "Gitterformel", "Kleinwinkelnäherung",
        "Minima zwischen den Hauptmaxima"}},
  };
  ASSERT_FALSE(click(form.Button1).shown);
  ASSERT_TRUE(chooseFromMenu(form, "Maxima nach der Gitterformel"));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.inputs[0].toStdString());
    type(row.inputs);
    ASSERT_FALSE(click(form.Button1).shown);
    const experiment::DrawnPlot& drawn = *form.plotPanel()->drawnPlot();
    const QStringList legend = plot::legendTexts(drawn.inputs, form.plotPanel()->plotLayers(), drawn.input, drawn.curve);
    ASSERT_GE(legend.size(), row.legend.size());
    for (qsizetype i = 0; i < row.legend.size(); ++i) EXPECT_TRUE(legend[i].startsWith(row.legend[i])) << legend[i].toStdString();
    const std::vector<QRect> areas =
        plot::annotationAreas(drawn.inputs, form.plotPanel()->plotLayers(), drawn.input, drawn.curve);
    ASSERT_FALSE(areas.empty());
    for (std::size_t i = 1; i < areas.size(); ++i) EXPECT_FALSE(areas[0].intersects(areas[i])) << i;
  }

  // The hyperbolas: the exact orders at 0.4417, 0.9071, 1.461, 2.648 fall on
  // the curve's maxima at the points 44, 91, 146, 265.
  type({"2", "0,75", "1", "3,3", "0,01"});
  ASSERT_FALSE(click(form.Button1).shown);
  const QImage image = window();
  const auto count = [&](int column) {
    int n = 0;
    for (int y = 200; y < 500; ++y) n += image.pixel(column, y) == plot::kPathDifferenceColour ? 1 : 0;
    return n;
  };
  for (const int k : {44, 91, 146, 265}) {
    SCOPED_TRACE(k);
    EXPECT_GT(count(80 + k), 100);  // dash-dotted
    EXPECT_EQ(count(80 + k - 1), 0);
    EXPECT_EQ(count(80 + k + 1), 0);
  }
  // Four sources have none.
  type(kDefaults);
  ASSERT_FALSE(click(form.Button1).shown);
  const QImage grating = window();
  for (int x = 82; x <= 717; ++x) {
    for (int y = 200; y < 500; y += 10) ASSERT_NE(grating.pixel(x, y), plot::kPathDifferenceColour) << x;
  }
}

TEST_F(Measure, KeptCurvesInTheirColoursBehindTheCurrentOne) {
  ASSERT_FALSE(click(form.Button1).shown);
  EXPECT_FALSE(form.findChild<QAction*>("dropKeptAction")->isEnabled());
  QTest::keyClick(&form, Qt::Key_F, Qt::ControlModifier);
  ASSERT_EQ(form.plotPanel()->plotLayers().kept.size(), 1u);
  EXPECT_TRUE(form.findChild<QAction*>("dropKeptAction")->isEnabled());

  const Inputs ten = {"10", "0,25", "100", "1", "0,125"};
  type(ten);
  ASSERT_FALSE(click(form.Button1).shown);
  const QImage shown = plotBelowOverlay();
  plotlayers::PlotLayers layers;
  layers.kept.push_back({kDefaults, interference::ComputeCurve({4, 0.25, 100, 1, 0.125}), 0});
  EXPECT_EQ(shown, expected(ten, waveInput(10, 0.25, 100, 1, 0.125), layers));

  // The kept curve's own points, in its colour where the current curve leaves them free.
  const auto rows = plot::curveRows(layers.kept[0].curve);
  int inColour = 0;
  int checked = 0;
  for (int k = 10; k < 630; k += 7) {
    if (rows[k] < 125 || rows[k] > 515) continue;
    ++checked;
    const QRgb pixel = shown.pixel(80 + k - plot::kImageLeft, rows[k] - plot::kImageTop);
    inColour += pixel == plot::kKeptColours[0] ? 1 : 0;
  }
  EXPECT_GT(inColour, checked * 8 / 10) << inColour << " of " << checked;

  // Three more, the fourth kept: the oldest (the defaults) gives way, and its
  // colour goes to the newest.
  for (const char* n : {"6", "8", "12"}) {
    type({n, "0,25", "100", "1", "0,125"});
    ASSERT_FALSE(click(form.Button1).shown);
    ASSERT_TRUE(chooseFromMenu(form, "Kurve als Vergleich festhalten"));
  }
  const auto& kept = form.plotPanel()->plotLayers().kept;
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[0].inputs[0], "6");
  EXPECT_EQ(kept[2].inputs[0], "12");
  EXPECT_EQ(plot::kKeptColours[kept[0].slot], plot::kKeptColours[1]);
  EXPECT_EQ(plot::kKeptColours[kept[1].slot], plot::kKeptColours[2]);
  EXPECT_EQ(plot::kKeptColours[kept[2].slot], plot::kKeptColours[0]);

  EXPECT_EQ(copied(), plotBelowOverlay());

  ASSERT_TRUE(chooseFromMenu(form, "Vergleichskurven entfernen"));
  EXPECT_TRUE(form.plotPanel()->plotLayers().kept.empty());
  expectPlotAsDrawnBy(window(), waveInput(12, 0.25, 100, 1, 0.125));
}

// Reads the maxima dialog, copies, closes it.
struct TableSeen {
  std::vector<QStringList> curve;
  std::vector<QStringList> grating;
  std::vector<QStringList> pathDifference;
  QString hints;
  QString copied;
};

TableSeen openMaximaTable(TForm1& form) {
  TableSeen seen;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<ui::MaximaDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    poll.stop();
    const auto read = [](const QTableWidget* table) {
      std::vector<QStringList> rows;
      for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column) cells << table->item(row, column)->text();
        rows.push_back(cells);
      }
      return rows;
    };
    seen.curve = read(dialog->findChild<QTableWidget*>("curveMaximaTable"));
    seen.grating = read(dialog->findChild<QTableWidget*>("gratingMaximaTable"));
    if (const auto* table = dialog->findChild<QTableWidget*>("pathDifferenceMaximaTable")) {
      seen.pathDifference = read(table);
    }
    if (const auto* hints = dialog->findChild<QLabel*>("maximaHints")) seen.hints = hints->text();
    QTest::mouseClick(dialog->findChild<QPushButton*>("copyButton"), Qt::LeftButton);
    seen.copied = QGuiApplication::clipboard()->text();
    dialog->reject();
  });
  poll.start(10);
  EXPECT_TRUE(chooseFromMenu(form, "Maxima-Tabelle …"));
  return seen;
}

TEST_F(Measure, ExamplesFillTheFieldsAndTheMaximaTableListsThem) {
  struct Row {
    QString entry;
    Inputs fields;
    std::vector<QStringList> curve;  // first and last local maximum
    std::size_t curveCount;
    std::vector<QStringList> grating;
    std::vector<QStringList> pathDifference;
    bool nearField;
  };
  const std::vector<Row> rows = {
      {"Beispiel: Gitter",
       {"4", "0,25", "100", "1", "0,125"},
       {{"0", "0", "3,96846274121678", "0,990881413526003"}, {"587", "73,375", "1,10151900993377", "0,0763415653930568"}},
       8,
       {{"0", "0", "0"}, {"1", "25,8198889747161", "25"}, {"2", "57,7350269189626", "50"}},
       {},
       false},
      {"Beispiel: Interferenzhyperbeln",
       {"2", "0,75", "1", "3,3", "0,01"},
       {{"0", "0", "2", "1,00000501176268"}, {"265", "2,64999999999999", "1,99999498825616", "1"}},
       5,
       {{"0", "0", "0"},
        {"1", "0,233380014004668", "0,227272727272727"},
        {"2", "0,510310363079829", "0,454545454545455"},
        {"3", "0,9320546490018", "0,681818181818182"},
        {"4", "2,18217890235992", "0,909090909090909"}},
       {{"0", "0"}, {"1", "0,441691329931683"}, {"2", "0,907147544044885"}, {"3", "1,46094177458442"},
        {"4", "2,64800014386419"}},
       true},
      {"Beispiel: Spalt",
       {"20", "0,7", "20", "0,1", "0,1"},
       {{"0", "0", "19,955878819089", "1,0006678342505"}, {"339", "33,9000000000002", "2,6330823155924", "0,0174211610798168"}},
       3,
       {{"0", "0", "0"}},
       {},
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.entry.toStdString());
    type({"", "", "", "", ""});
    ASSERT_TRUE(chooseFromMenu(form, row.entry));
    EXPECT_EQ((Inputs{form.Edit1->text(), form.Edit2->text(), form.Edit3->text(), form.Edit4->text(),
                      form.Edit5->text()}),
              row.fields);
    // The example's command computes in the background: its curve is drawn
    // once the command has ended.
    ASSERT_TRUE(waitForSignal(&form, &TForm1::commandEnded, [&] { return !form.computing(); }));
    ASSERT_TRUE(form.plotPanel()->plotAvailable());

    const TableSeen seen = openMaximaTable(form);
    ASSERT_EQ(seen.curve.size(), row.curveCount);
    EXPECT_EQ(seen.curve.front(), row.curve.front());
    EXPECT_EQ(seen.curve.back(), row.curve.back());
    EXPECT_EQ(seen.grating, row.grating);
    EXPECT_EQ(seen.pathDifference, row.pathDifference);
    const QString nearField =
        QString::fromStdString(analysis::hintText({analysis::Hint::NearField, 4, 0.468, 0, 0.01}, ","));
    EXPECT_EQ(seen.hints, row.nearField ? nearField : QString());
    EXPECT_TRUE(seen.copied.startsWith("Maxima der Kurve\nk\tx\tAmplitude\tIntensität\n" + row.curve.front().join('\t')))
        << seen.copied.toStdString();
    const QString hintLine = row.nearField ? nearField + u'\n' : QString();
    EXPECT_TRUE(seen.copied.contains("Hauptmaxima nach der Gitterformel\n" + hintLine + "m\tx exakt\tx Kleinwinkel\n0\t0\t0\n"));
    EXPECT_EQ(seen.copied.contains("Maxima nach dem Gangunterschied (zwei Quellen, exakt)\nm\tx\n0\t0\n1\t0,441691329931683\n"),
              !row.pathDifference.empty());
  }
}

}  // namespace
