// The real main window, driven with clicks on the offscreen platform; pixels are
// read back from the window. Runs under a German locale (comma separator).

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QTest>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "interference/interference.hpp"
#include "plot/plot.hpp"
#include "ui/plot_view.hpp"
#include "ui/Unit1.hpp"
#include "ui/message_boxes.hpp"
#include "ui_box_closer.hpp"
#include "ui_window.hpp"

namespace {

TEST_F(MainWindow, StartsWithTheStoredDefaultsAndNoPlot) {
  EXPECT_EQ(form.Edit1->text(), "4");
  EXPECT_EQ(form.Edit2->text(), "0,25");
  EXPECT_EQ(form.Edit3->text(), "100");
  EXPECT_EQ(form.Edit4->text(), "1");
  EXPECT_EQ(form.Edit5->text(), "0,125");
  EXPECT_EQ(form.Edit6->text(), "");
  EXPECT_EQ(form.Edit7->text(), "");
  EXPECT_EQ(form.focusWidget(), form.Button1);
  EXPECT_FALSE(form.Button1->isDefault());

  const QImage image = window();
  for (int y = 119; y <= 520; ++y) {
    for (int x = 79; x <= 720; ++x) ASSERT_EQ(image.pixel(x, y), background()) << x << "," << y;
  }
}

TEST_F(MainWindow, LayoutHoldsEveryComponent) {
  EXPECT_TRUE(form.windowTitle().endsWith(", Version 1.1")) << form.windowTitle().toStdString();
  EXPECT_GE(form.width(), 1042);
  EXPECT_GE(form.height(), 690);

  struct Row {
    QWidget* widget;
    QRect geometry;
  };
  for (const Row& row : std::vector<Row>{{form.Button1, {40, 640, 401, 49}},
                                         {form.Edit1, {48, 608, 121, 24}},
                                         {form.Edit6, {920, 640, 121, 24}},
                                         {form.Edit7, {920, 664, 121, 24}},
                                         {form.Button10, {768, 448, 217, 25}},
                                         {form.Button12, {792, 8, 161, 25}}}) {
    SCOPED_TRACE(row.widget->objectName().toStdString());
    EXPECT_EQ(row.widget->geometry(), row.geometry);
  }

  // Labels take their text's width; with the wrong font they run into the
  // fields and buttons beside them or out of the window.
  const QList<QWidget*> children = form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (const QLabel* label : form.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    SCOPED_TRACE(label->objectName().toStdString());
    EXPECT_TRUE(form.rect().contains(label->geometry()));
    for (const QWidget* other : children) {
      if (other == label || qobject_cast<const QLabel*>(other) != nullptr) continue;
      EXPECT_FALSE(label->geometry().intersects(other->geometry())) << other->objectName().toStdString();
    }
  }
}

// Reading order: the inputs left to right, the command, the explanation
// buttons top to bottom, the two outputs and the plot; then round again.
TEST_F(MainWindow, TabOrderFollowsTheReadingOrder) {
  const std::vector<QWidget*> expected = {
      form.Button1,  form.Button12, form.Button4, form.Button5,  form.Button6,  form.Button7, form.Button8,
      form.Button9,  form.Button3,  form.Button11, form.Button10, form.Button2, form.Edit6,   form.Edit7,
      form.plotPanel()->plotView(), form.Edit1,    form.Edit2,    form.Edit3,   form.Edit4,   form.Edit5,
      form.Button1};
  EXPECT_EQ(form.focusWidget(), form.Button1);
  for (std::size_t i = 1; i < expected.size(); ++i) {
    QTest::keyClick(form.focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(form.focusWidget(), expected[i]) << "position " << i;
  }
}

// Fails, rather than skips, where Liberation Sans is missing: Arial then falls
// back to a wider face that clips the fixed-size texts. Windows has Arial
// itself (and Wine names its stand-in so).
TEST_F(MainWindow, FontsResolveToTheArialMetricFace) {
  struct Row {
    QWidget* widget;
    int pixelSize;
    bool underline;
  };
  for (const Row& row : std::vector<Row>{{form.Edit1, 13, false},
                                         {form.Label1, 13, false},
                                         {form.Button2, 13, false},
                                         {form.Label9, 32, true},
                                         {form.Label5, 16, false},
                                         {form.Label10, 19, false},
                                         {form.Button1, 35, false},
                                         {form.Button3, 12, false}}) {
    SCOPED_TRACE(row.widget->objectName().toStdString());
    const QFont font = row.widget->font();
#ifdef _WIN32
    EXPECT_EQ(QFontInfo(font).family(), "Arial") << QFontInfo(font).family().toStdString();
#else
    EXPECT_EQ(QFontInfo(font).family(), "Liberation Sans") << QFontInfo(font).family().toStdString();
#endif
    EXPECT_EQ(font.pixelSize(), row.pixelSize);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.underline(), row.underline);
  }
  EXPECT_EQ(form.Label10->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST_F(MainWindow, ComputesAndDrawsTheDefaults) {
  EXPECT_FALSE(click(form.Button1).shown);
  EXPECT_EQ(form.Edit6->text(), kDefaultHeight);
  EXPECT_EQ(form.Edit7->text(), kDefaultWidth);

  const QImage image = window();
  const interference::TInterferenceCurve curve =
      interference::ComputeCurve(waveInput(4, 0.25, 100, 1, 0.125));
  for (int k = 0; k < interference::PointCount; ++k) {
    const int row = 520 - static_cast<int>(curve.Height[k]);
    ASSERT_EQ(image.pixel(80 + k, row), kBlack) << "point " << k;
  }
  for (int x = 79; x <= 720; ++x) {
    for (const int y : {119, 120, 121, 518, 519, 520}) ASSERT_EQ(image.pixel(x, y), kBlack);
    ASSERT_EQ(image.pixel(x, 118), background());
    ASSERT_EQ(image.pixel(x, 521), background());
  }
  for (int y = 122; y <= 517; ++y) {
    for (const int x : {79, 80, 81, 718, 719, 720}) ASSERT_EQ(image.pixel(x, y), kBlack);
    ASSERT_EQ(image.pixel(78, y), background());
    ASSERT_EQ(image.pixel(721, y), background());
  }
  expectPlotAsDrawnBy(image, waveInput(4, 0.25, 100, 1, 0.125));
}

TEST_F(MainWindow, DemonstrationSettingsAndASecondClickReplacingTheFirstCurve) {
  struct Row {
    Inputs inputs;
    interference::TWaveInput input;
    QString height;
    QString width;
  };
  const std::vector<Row> rows = {
      {{"2", "0,75", "1", "3,3", "0,01"}, waveInput(2, 0.75, 1, 3.3, 0.01), "1,99999498825616", "6,4"},
      {{"20", "0,7", "20", "0,1", "0,1"}, waveInput(20, 0.7, 20, 0.1, 0.1), "19,9492185451856", "64"},
  };
  ASSERT_FALSE(click(form.Button1).shown);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.inputs[0].toStdString());
    type(row.inputs);
    ASSERT_FALSE(click(form.Button1).shown);
    EXPECT_EQ(form.Edit6->text(), row.height);
    EXPECT_EQ(form.Edit7->text(), row.width);
    expectPlotAsDrawnBy(window(), row.input);
  }
}

// Two sources half a wavelength apart with D = 0: every sample beyond the axis
// is a tiny residue, so point 0 lies about 1.7e10 pixels above the plot. The
// line to it is clipped, not walked.
TEST_F(MainWindow, DrawsAPointFarAboveThePlotWithoutHanging) {
  type({"2", "1", "0", "0,5", "0,5"});
  ASSERT_FALSE(click(form.Button1).shown);
  EXPECT_EQ(form.Edit7->text(), "320");
  EXPECT_TRUE(form.Edit6->text().contains("E-8")) << form.Edit6->text().toStdString();
  expectPlotAsDrawnBy(window(), waveInput(2, 1, 0, 0.5, 0.5));
}

TEST_F(MainWindow, ErrorBoxesLeaveTheOutputsAndTheNextClickComputes) {
  struct Row {
    std::string name;
    Inputs inputs;
    QString text;
  };
  const std::vector<Row> rows = {
      {"empty source count", {"", "0,25", "100", "1", "0,125"}, "'' ist kein gültiger Integerwert."},
      {"not a number", {"4", "0,25", "100", "eins", "0,125"}, "'eins' ist kein gültiger Gleitkommawert."},
      {"beyond the double range", {"4", "1E400", "100", "1", "0,125"}, "Gleitkommaüberlauf."},
      {"overflow before the next field is read",
       {"4", "0,25", "1E400", "eins", "0,125"},
       "Gleitkommaüberlauf."},
      {"wavelength below the double range", {"4", "1E-400", "100", "1", "0,125"},
       "Gleitkommadivision durch Null."},
      {"wavelength 0", {"4", "0", "100", "1", "0,125"}, "Gleitkommadivision durch Null."},
      {"wavelength 0 with d = D = 0", {"4", "0", "0", "0", "0,125"}, "Ungültige Gleitkommaoperation."},
  };
  ASSERT_FALSE(click(form.Button1).shown);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    type(row.inputs);
    const SeenBox box = click(form.Button1);
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.title, "ui_test");
    EXPECT_EQ(box.text, row.text);
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.textFormat, Qt::PlainText);
    EXPECT_EQ(box.buttons, QStringList{"OK"});
    EXPECT_EQ(form.Edit6->text(), kDefaultHeight);
    EXPECT_EQ(form.Edit7->text(), kDefaultWidth);
    expectEmptyPlot(window());

    type(kDefaults);
    ASSERT_FALSE(click(form.Button1).shown);
    EXPECT_EQ(form.Edit6->text(), kDefaultHeight);
    expectPlotAsDrawnBy(window(), waveInput(4, 0.25, 100, 1, 0.125));
  }
}

TEST_F(MainWindow, PointSeparatorAfterALocaleChange) {
  const QByteArray saved = qgetenv("LC_ALL");
  announceLocale(form, "C.UTF-8");

  const SeenBox box = click(form.Button1);
  EXPECT_EQ(box.text, "'0,25' ist kein gültiger Gleitkommawert.");
  expectEmptyPlot(window());

  type({"4", "0.25", "100", "1", "0.125"});
  EXPECT_FALSE(click(form.Button1).shown);
  EXPECT_EQ(form.Edit6->text(), "3.98668081396752");
  EXPECT_EQ(form.Edit7->text(), "80");

  announceLocale(form, saved.constData());
}

TEST_F(MainWindow, InfoBoxesShowTheirTextsAndKeepFieldsAndPlot) {
  struct Row {
    QPushButton* button;
    QString title;
    QString text;
  };
  const std::vector<Row> rows = {
      {form.Button2, "Info zum Drucken:",
       "Mit 4 Schritten bekommt man die Graphik auf das Papier: 1.)Screenshot mit der Keyboardtaste \"Druck\", "
       "2.)Einfügen der Zwischenablage in Word oder in ein Graphikprogramm, 3.)zuschneiden, 4.)ausdrucken."},
      {form.Button3, "Info zum Strichgitter:",
       "Man sieht die Hauptmaxima und Nebenmaxima. "
       "Als Demonstrationsbeispiel empfiehlt sich die Eingabe folgender Werte: 4 / 0,25 / 100 / 1 / 0,125"},
      {form.Button4, "Info 1 (allgemein):",
       "Die Symmetrieachse des Interferenzbildes ist bei der Graphik ganz links. Es wird also nur die rechte "
       "Hälfte der achsensymmetrischen Intensitätsverteilung berechnet und dargestellt. Das Graphikrechteck "
       "hat eine Auflösung von 640*400."},
      {form.Button5, "Info 2 (allgemein):",
       "Die x- Schrittweite (auf dem Schirm) mal 640 ergibt dann die Breite der Graphik im Vergleich zur "
       "Längeneinheit, die man bei den eingegebenen Daten verwendet. Alle Elementarwellen schwingen "
       "gleichphasig mit der Amplitudeneinheit 1. "},
      {form.Button6, "Info 3 (allgemein):",
       "Im Vergleich zur Amplitudeneinheit 1 ist der Wert für die Graphikhöhe zu verstehen. Die Kurve wird "
       "automatisch so gestreckt oder gestaucht, dass ihr Maximum genau in das Rechteck passt. "},
      {form.Button7, "Info 4 (allgemein):",
       "640 mal wird die Interferenz sämtlicher Elementarwellen durchgeführt. "
       "Das geschieht jeweils in 5 Schritten."},
      {form.Button8, "Info 5 (allgemein):",
       "Das sind die jeweiligen 5 Schritte:1.)Berechnung der Entfernungen mit dem Satz des Pythagoras, "
       "2.)Berechnung der Gangunterschiede, 3.)Berechnung der zugehörigen Phasenwinkel, (Fortsetzung Info 6)"},
      {form.Button9, "Info 6 (allgemein):",
       "4.) Festlegung der zugehörigen Zeiger, 5.) Die vektorielle Addition der Zeiger ergibt die "
       "resultierende Amplitude."},
      {form.Button10, "Info zu den Interferenzhyperbeln:",
       "Interferenz von nur zwei Kreiswellen (Elementarwellen): Man sieht das Interferenzbild, welches die "
       "Maximumhyperbeln und die Minimumhyperbeln auf dem Schirm erzeugen. "
       "Demonstrationswerte: 2 / 0,75 / 1 / 3,3 / 0,01"},
      {form.Button11, "Info zum Spalt:",
       "Es werden sehr viele Elementarwellen innerhalb der Spaltbreite festgelegt. "
       "Demonstrationswerte: 20 / 0,7 / 20 / 0,1 / 0,1"},
      {form.Button12, "Alle Infos im Internet:", "www.kreiswellen.example.org"},
  };
  ASSERT_FALSE(click(form.Button1).shown);
  const QImage before = window().copy(79, 119, 642, 402);
  std::vector<SeenBox> boxes;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.title.toStdString());
    const SeenBox box = click(row.button);
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.title, row.title);
    EXPECT_EQ(box.text, row.text);
    EXPECT_EQ(box.icon, QMessageBox::Information);
    EXPECT_EQ(box.textFormat, Qt::PlainText);
    EXPECT_EQ(box.buttons, QStringList{"OK"});
    boxes.push_back(box);
  }
  for (int i = 0; i < 5; ++i) {
    textfield::TextField* const edits[] = {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5};
    EXPECT_EQ(edits[i]->text(), kDefaults[i]);
  }
  EXPECT_EQ(form.Edit6->text(), kDefaultHeight);
  EXPECT_EQ(form.Edit7->text(), kDefaultWidth);
  EXPECT_EQ(window().copy(79, 119, 642, 402), before);

  // The spacing the texts are known by, checked where it is easy to lose.
  EXPECT_TRUE(boxes[0].text.contains("Keyboardtaste \"Druck\", 2.)Einfügen"));
  EXPECT_TRUE(boxes[0].text.endsWith("4.)ausdrucken."));
  EXPECT_TRUE(boxes[3].text.endsWith("Amplitudeneinheit 1. "));
  EXPECT_TRUE(boxes[4].text.endsWith("Rechteck passt. "));
  EXPECT_TRUE(boxes[6].text.startsWith("Das sind die jeweiligen 5 Schritte:1.)Berechnung"));
  EXPECT_TRUE(boxes[7].text.startsWith("4.) Festlegung der zugehörigen Zeiger, 5.) Die"));
  EXPECT_TRUE(boxes[1].text.endsWith("Werte: 4 / 0,25 / 100 / 1 / 0,125"));
  EXPECT_TRUE(boxes[8].text.endsWith("Demonstrationswerte: 2 / 0,75 / 1 / 3,3 / 0,01"));
  EXPECT_TRUE(boxes[9].text.endsWith("Demonstrationswerte: 20 / 0,7 / 20 / 0,1 / 0,1"));
  EXPECT_TRUE(boxes[10].text.contains("example.org"));
}

TEST(ErrorBox, TitleFromTheProgramFileName) {
  struct Row {
    QString path;
    QString title;
  };
  for (const Row& row : std::vector<Row>{{"/usr/bin/kreiswellen", "kreiswellen"},
                                         {"/opt/KreisWellen.bin.exe", "Kreiswellen"},
                                         {"C.exe", "C"},
                                         {"/tmp/ÄRGER", "Ärger"},
                                         {"/tmp/.hidden", ""}}) {
    SCOPED_TRACE(row.path.toStdString());
    EXPECT_EQ(ui::applicationTitle(row.path), row.title);
  }
}

}  // namespace
