/*
 * Calls the tool's entry point in this process, with strings in place of its streams, and compares
 * status, output and error text. Status 0 goes with results, 1 with a computation, save or output
 * that failed, 2 with wrong usage. Tests mostly hold a table of argument lists and expected texts
 * and send each row through `runCli`, which assumes a decimal comma; those that need a failing
 * stream or a terminal call `cli::run` themselves. Numbers are checked against fixed texts,
 * against the computing library or against pixels of the saved picture.
 */
#include "cli/cli.hpp"

#include <gtest/gtest.h>

#include <QImage>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli_run.hpp"
#include "interference/interference.hpp"
#include "temporary_folder.hpp"

namespace {

using cli_run::Result;
using cli_run::runCli;

// What the tool says of a source count it computes as another.
const std::string kMinusFiveNote = "kreiswellen-cli: Hinweis: -5 eingegeben, gerechnet mit 2 Quellen.\n";

TEST(Cli, PrintsTheWindowsOutputTexts) {
  struct Row {
    std::vector<std::string> arguments;
    std::string expected;
    // The complete error text; empty means that the command must stay silent there.
    std::string err;
  };
  // The width is 640 steps: 640 * 0.125 = 80, 640 * 0.01 = 6.4, 640 * 0.1 = 64. The rows with "."
  // show that the chosen separator governs both reading and printing, and that the zero before it
  // may be left out. A count of -5 is read as a value with and without "--" before it.
  const Row rows[] = {
      {{"4", "0,25", "100", "1", "0,125"}, "Graphikhöhe: 3,98668081396752\nGraphikbreite: 80\n", ""},
      {{"2", "0,75", "1", "3,3", "0,01"}, "Graphikhöhe: 1,99999498825616\nGraphikbreite: 6,4\n", ""},
      {{"20", "0,7", "20", "0,1", "0,1"}, "Graphikhöhe: 19,9492185451856\nGraphikbreite: 64\n", ""},
      {{"-d", ".", "2", ".75", "1", "3.3", ".01"}, "Graphikhöhe: 1.99999498825616\nGraphikbreite: 6.4\n", ""},
      {{"--dezimaltrennzeichen=.", "-5", "0.25", "100", "1", "0.125"},
       "Graphikhöhe: 1.99999861273299\nGraphikbreite: 80\n", kMinusFiveNote},  // acts as 2
      {{"--", "4", "0,25", "100", "1", "0,125"}, "Graphikhöhe: 3,98668081396752\nGraphikbreite: 80\n", ""},
      {{"--", "-5", "0,25", "100", "1", "0,125"}, "Graphikhöhe: 1,99999861273299\nGraphikbreite: 80\n", kMinusFiveNote},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments[0] + " " + row.arguments[1]);
    const Result result = runCli(row.arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, row.expected);
    EXPECT_EQ(result.err, row.err);
  }
}

// The table must carry enough digits for each number to be read back as the identical double,
// which is why the comparisons are exact and not within a tolerance.
TEST(Cli, TableReadsBackToTheComputedDoubles) {
  const Result result = runCli({"--tabelle", "20", "0,7", "20", "0,1", "0,1"});
  ASSERT_EQ(result.status, 0);
  const interference::TInterferenceCurve curve = interference::ComputeCurve({20, 0.7, 20, 0.1, 0.1});
  const interference::ScreenPositions positions = interference::screenPositions(0.1);

  std::istringstream lines(result.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "k\tX\tAmplitude\tHoehe\tIntensitaet");
  int k = 0;
  for (; std::getline(lines, line); ++k) {
    SCOPED_TRACE(line);
    // Stops before a surplus line could index past the points of the curve.
    ASSERT_LT(k, interference::PointCount);
    double fields[5];
    const char* p = line.data();
    const char* end = line.data() + line.size();
    for (double& field : fields) {
      // `from_chars` reads a decimal point whatever the locale, as the table writes it. It does
      // not skip white space, so the tab has to be stepped over by hand.
      const auto parsed = std::from_chars(p, end, field);
      ASSERT_EQ(parsed.ec, std::errc());
      // Behind the last field `p` already stands at the end of the line and must not move past it.
      p = parsed.ptr + (parsed.ptr < end ? 1 : 0);
    }
    EXPECT_EQ(fields[0], k);
    EXPECT_EQ(fields[1], positions.X[k]);
    EXPECT_EQ(fields[2], curve.Amplitude[k]);
    EXPECT_EQ(fields[3], curve.Height[k]);
    // Written as the square of the quotient, because another order of operations, such as A * A /
    // (H * H), can round differently and fail the exact comparison.
    EXPECT_EQ(fields[4], (curve.Amplitude[k] / curve.GraphHeight) * (curve.Amplitude[k] / curve.GraphHeight));
    // The table keeps the point although the run's separator is the comma.
    EXPECT_EQ(line.find(','), std::string::npos);
  }
  // Catches a table that ends too early, which the check inside the loop cannot see.
  EXPECT_EQ(k, interference::PointCount);
}

TEST(Cli, FailuresPrintTheErrorBoxTextAndNothingElse) {
  struct Row {
    std::vector<std::string> arguments;
    std::string message;
  };
  // The values are judged from left to right: in the third row 1E400 is reported and the
  // unreadable "x" behind it is not. 1E-400 is too small for a double and ends like a wavelength
  // of zero. With wavelength, distance and source spacing all zero the message is that of an
  // invalid operation instead.
  const Row rows[] = {
      {{"", "0,25", "100", "1", "0,125"}, "'' ist kein gültiger Integerwert.\n"},
      {{"4", "0.25", "100", "1", "0,125"}, "'0.25' ist kein gültiger Gleitkommawert.\n"},
      {{"4", "1E400", "x", "1", "0,125"}, "Gleitkommaüberlauf.\n"},
      {{"4", "1E-400", "100", "1", "0,125"}, "Gleitkommadivision durch Null.\n"},
      {{"4", "0", "0", "0", "0,125"}, "Ungültige Gleitkommaoperation.\n"},
  };
  const TemporaryFolder folder;
  const std::filesystem::path png = folder.path() / "failure.png";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    // A picture is asked for in every row, so that the check below can show that a failed
    // computation leaves no file.
    std::vector<std::string> arguments = {"--png", png.string()};
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    const Result result = runCli(arguments);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, row.message);
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(std::filesystem::exists(png));
  }
}

// As on a full disk (>/dev/full): the stream fails once the results are written.
TEST(Cli, AnOutputThatCannotBeWrittenEndsWithStatusOne) {
  // Takes no character, whether they come singly through `overflow` or in blocks through `xsputn`,
  // so the first attempt to write puts the stream into its failed state.
  struct FullDevice : std::streambuf {
    int_type overflow(int_type) override { return traits_type::eof(); }
    std::streamsize xsputn(const char*, std::streamsize) override { return 0; }
  } full;
  std::ostream out(&full);
  std::ostringstream err;
  EXPECT_EQ(cli::run({"4", "0,25", "100", "1", "0,125"}, out, err, U','), 1);
  EXPECT_TRUE(out.fail());
  EXPECT_EQ(err.str(), "kreiswellen-cli: Die Ausgabe kann nicht geschrieben werden.\n");
}

TEST(Cli, PngIsThePlotRegionAndAFailedSaveLeavesNothing) {
  const TemporaryFolder folder;
  const std::filesystem::path& directory = folder.path();
  const std::filesystem::path png = directory / "plot.png";
  std::filesystem::remove(png);
  const Result saved = runCli({"--png", png.string(), "4", "0,25", "100", "1", "0,125"});
  ASSERT_EQ(saved.status, 0);
  const QImage image(QString::fromStdString(png.string()));
  // The picture is a section of the window that starts at column 79, row 119. Picture coordinates
  // are window coordinates less these two: (82, 122) becomes (3, 3).
  ASSERT_EQ(image.size(), QSize(642, 402));
  EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));        // outline column 79, row 119
  EXPECT_EQ(image.pixel(3, 3), qRgb(255, 255, 255));  // first white pixel (82, 122)
  EXPECT_EQ(image.pixel(1, 5), qRgb(0, 0, 0));        // the first segment down column 80
  // With the whole folder gone, the next save has no parent folder at either level. The last check
  // of this test then shows that the tool does not create folders for a save.
  std::filesystem::remove_all(directory);

  const std::filesystem::path missing = directory / "fehlt" / "plot.png";
  const Result failed = runCli({"--png", missing.string(), "4", "0,25", "100", "1", "0,125"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "");
  EXPECT_TRUE(failed.err.starts_with("Die Datei „" + missing.string() + "“ kann nicht gespeichert werden: "))
      << failed.err;
  EXPECT_FALSE(std::filesystem::exists(directory));
}

TEST(Cli, MaximaPrintsTheCurvesMaximaAndTheGratingFormulasOrders) {
  struct Row {
    std::vector<std::string> arguments;
    // The complete output. X is k times the step, 73 * 0.125 = 9.125, and the intensity is the
    // squared ratio of amplitude to graph height, (1.13235 / 3.98668)² = 0.08068. It can exceed 1
    // at k = 0: with two sources the graph height is the 1.999995 of k = 265, while the amplitude
    // at k = 0 is 2, which gives 1.000005.
    std::string expected;
  };
  // The formula's orders have the sine m·λ/d. For m = 1 in the first row that is 0.25, so X is 100
  // * 0.25 / sqrt(1 - 0.0625) = 25.82, and 25 for small angles. With λ = 0.7 and d = 0.1 the sine
  // would be 7, so order 0 stands alone. The two-source table uses the exact path difference: for
  // m = 1 half of it is 0.375, and 0.375 * sqrt(1 + 1 / (1.65² - 0.375²)) = 0.4417, close to the
  // curve's maximum at 0.44.
  const Row rows[] = {
      {{"--maxima", "4", "0,25", "100", "1", "0,125"},
       "# Maxima der Kurve\n"
       "k\tX\tAmplitude\tIntensitaet\n"
       "0\t0\t3.968462741216779\t0.9908814135260032\n"
       "73\t9.125\t1.1323549599903417\t0.08067560692749096\n"
       "129\t16.125\t1.1296611635190046\t0.080292219785252\n"
       "207\t25.875\t3.973669778965072\t0.9934833993325329\n"
       "290\t36.25\t1.1200274301022854\t0.07892859747350252\n"
       "358\t44.75\t1.1137295016628292\t0.0780434600507924\n"
       "462\t57.75\t3.986680813967518\t1\n"
       "587\t73.375\t1.1015190099337666\t0.07634156539305681\n"
       "# Hauptmaxima nach der Gitterformel\n"
       "m\tX_exakt\tX_Kleinwinkel\n"
       "0\t0\t0\n"
       "1\t25.81988897471611\t25\n"
       "2\t57.735026918962575\t50\n"},  // m = 3 lies at 113.4, beyond the width 80
      {{"-d", ".", "--maxima", "2", ".75", "1", "3.3", ".01"},
       "# Maxima der Kurve\n"
       "k\tX\tAmplitude\tIntensitaet\n"
       "0\t0\t2\t1.0000050117626826\n"
       "44\t0.4400000000000002\t1.9998595623201234\t0.9998645783096758\n"
       "91\t0.9100000000000006\t1.9996671374988744\t0.999672175292829\n"
       "146\t1.460000000000001\t1.9999798383473208\t0.9999848501105816\n"
       "265\t2.6499999999999875\t1.9999949882561556\t1\n"
       "# Hauptmaxima nach der Gitterformel\n"
       "# Hinweis: Die Gitterformel verfehlt die Maxima der Kurve, bei m = 4 um 0.468, mehr als ein Schritt "
       "Δx = 0.01: der Schirm liegt im Nahfeld der Quellen.\n"
       "m\tX_exakt\tX_Kleinwinkel\n"
       "0\t0\t0\n"
       "1\t0.23338001400466832\t0.2272727272727273\n"
       "2\t0.5103103630798288\t0.4545454545454546\n"
       "3\t0.9320546490018002\t0.6818181818181819\n"
       "4\t2.182178902359925\t0.9090909090909092\n"
       "# Maxima nach dem Gangunterschied (zwei Quellen, exakt)\n"
       "m\tX\n"
       "0\t0\n"
       "1\t0.44169132993168336\n"
       "2\t0.9071475440448851\n"
       "3\t1.4609417745844182\n"
       "4\t2.6480001438641887\n"},
      {{"--maxima", "20", "0,7", "20", "0,1", "0,1"},
       "# Maxima der Kurve\n"
       "k\tX\tAmplitude\tIntensitaet\n"
       "0\t0\t19.955878819088976\t1.000667834250498\n"
       "116\t11.599999999999975\t4.40536509610644\t0.048765427625563296\n"
       "339\t33.90000000000021\t2.6330823155924046\t0.017421161079816797\n"
       "# Hauptmaxima nach der Gitterformel\n"
       "m\tX_exakt\tX_Kleinwinkel\n"
       "0\t0\t0\n"},
      // All points on the axis, and a negative wavelength: neither table has a line.
      {{"--maxima", "4", "-0,25", "100", "1", "0"},
       "# Maxima der Kurve\nk\tX\tAmplitude\tIntensitaet\n"
       "# Hauptmaxima nach der Gitterformel\nm\tX_exakt\tX_Kleinwinkel\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments[1] + " " + row.arguments[2]);
    const Result result = runCli(row.arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, row.expected);
    // The hint of the second row belongs to the table on standard output; standard error stays
    // empty.
    EXPECT_EQ(result.err, "");
  }
  // A failure prints the reason alone, without headings or a table that has been started.
  const Result failed = runCli({"--maxima", "4", "0", "100", "1", "0,125"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(failed.err, "Gleitkommadivision durch Null.\n");
}

// Where the far-field formula or the samples fail, said above the formula's
// table; and not where the formula lies within a step of the curve's maximum.
TEST(Cli, MaximaSayWhereTheGratingFormulaFails) {
  struct Row {
    std::vector<std::string> values;
    // In the order of the output; an empty list demands that no hint is printed.
    std::vector<std::string> hints;
  };
  // The hints depend on λ·D/(N·d). In the first row it is 0.25 * 100 / (100 * 1) = 0.25: below 8
  // steps, which is 1, but not below 2 steps, which is exactly 0.25, so the milder of the two
  // sampling hints appears. In the last row 0.004 is below both limits, and only the stronger hint
  // is expected. The second row has 5 against a limit of 0.8, and its deviation of 0.05 is smaller
  // than the step.
  const Row rows[] = {
      {{"100", "0,25", "100", "1", "0,125"},
       {"# Hinweis: Die Gitterformel verfehlt die Maxima der Kurve, bei m = 2 um 0.485, mehr als ein Schritt "
        "Δx = 0.125: der Schirm liegt im Nahfeld der Quellen.",
        "# Hinweis: Vom Hauptmaximum bis zu seiner ersten Nullstelle liegen weniger als 8 Punkte "
        "(λ·D/(N·d) = 0.25 < 8·Δx); die Kurve zeigt die Streifen nicht getreu."}},
      // The handbook's worksheet: curve 10.1, formula 10.050, a step of 0.1.
      {{"2", "0,5", "100", "5", "0,1"}, {}},
      // The slit in mm at 400 nm.
      {{"20", "0,0004", "20", "0,1", "0,1"},
       {"# Hinweis: Das Muster ist feiner als zwei Schritte (λ·D/(N·d) = 0.004 < 2·Δx = 0.2); die Kurve zeigt "
        "Zufallswerte der Abtastung statt der Streifen. Eine kleinere Schrittweite wählen."}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.values[0] + " " + row.values[1]);
    std::vector<std::string> arguments = {"--maxima"};
    arguments.insert(arguments.end(), row.values.begin(), row.values.end());
    const Result result = runCli(arguments);
    EXPECT_EQ(result.status, 0);
    const std::string heading = "# Hauptmaxima nach der Gitterformel\n";
    const std::size_t at = result.out.find(heading);
    ASSERT_NE(at, std::string::npos);
    // Heading, hints and column names are compared as one connected block, so a surplus hint fails
    // as surely as a missing one. The lines of the table below them are left out of the
    // comparison.
    std::string expected = heading;
    for (const std::string& hint : row.hints) expected += hint + "\n";
    expected += "m\tX_exakt\tX_Kleinwinkel\n";
    EXPECT_EQ(result.out.substr(at, expected.size()), expected);
  }
}

// A count the computation changes is said on standard error; the results and
// the status stay as they are.
TEST(Cli, SaysWhenItComputesAnotherSourceCount) {
  struct Row {
    std::string typed;
    std::string computed;
  };
  // An odd count goes up to the next even one, 3 to 4 and 1 to 2; zero and the negative count are
  // computed as 2.
  for (const Row& row : {Row{"3", "4"}, Row{"1", "2"}, Row{"0", "2"}, Row{"-2", "2"}}) {
    SCOPED_TRACE(row.typed);
    const std::string same = row.computed == "4" ? "4" : "2";
    for (const char* option : {"", "--tabelle", "--maxima"}) {
      std::vector<std::string> arguments = {row.typed, "0,25", "100", "1", "0,125"};
      std::vector<std::string> even = {same, "0,25", "100", "1", "0,125"};
      // The empty option stands for the plain text output. It must not be passed on, since an
      // empty argument would count as a value.
      if (*option != '\0') {
        arguments.insert(arguments.begin(), option);
        even.insert(even.begin(), option);
      }
      const Result typed = runCli(arguments);
      // The same command with the count that is really computed. Both outputs must be equal to the
      // last character, and this one must cause no note.
      const Result reference = runCli(even);
      EXPECT_EQ(typed.status, 0);
      EXPECT_EQ(typed.out, reference.out);
      EXPECT_EQ(typed.err, "kreiswellen-cli: Hinweis: " + row.typed + " eingegeben, gerechnet mit " + row.computed +
                               " Quellen.\n");
      EXPECT_EQ(reference.err, "");
    }
  }
  // A failed command says only why it failed.
  const Result failed = runCli({"3", "0", "100", "1", "0,125"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err, "Gleitkommadivision durch Null.\n");
}

// The column of plot point k in the picture, and the row of height h.
int pictureColumn(int k) { return k + 1; }
// Rows count downwards in a picture of 402 rows, so height 0 is the last row, 401, and height 398
// is row 3.
int pictureRow(int height) { return 401 - height; }

TEST(Cli, IntensityDrawsTheSquaredRelativeAmplitude) {
  const TemporaryFolder folder;
  const std::filesystem::path& directory = folder.path();
  // Saves, loads and returns one plot. All calls share one file name, which works because the
  // image is in memory before the next call overwrites the file. The checks inside are EXPECT
  // because a fatal assertion needs a function that returns nothing. The conversion gives every
  // picture the same pixel format, however the PNG stores its colours.
  const auto picture = [&](const std::vector<std::string>& values, bool intensity) {
    const std::filesystem::path png = directory / "plot.png";
    std::vector<std::string> arguments = {"--png", png.string()};
    if (intensity) arguments.push_back("--intensitaet");
    arguments.insert(arguments.end(), values.begin(), values.end());
    const Result result = runCli(arguments);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    return QImage(QString::fromStdString(png.string())).convertToFormat(QImage::Format_RGB32);
  };
  const QRgb black = qRgb(0, 0, 0);
  const QRgb white = qRgb(255, 255, 255);

  // The grating: the highest point reaches row 122 (height 398) instead of 123
  // (397), a side maximum of 0.08 drops from height 112 to 32.
  const QImage amplitude = picture({"4", "0,25", "100", "1", "0,125"}, false);
  const QImage intensity = picture({"4", "0,25", "100", "1", "0,125"}, true);
  // Point 462 is the curve's highest. Black at 397 and white one pixel above fix its height
  // exactly.
  EXPECT_EQ(amplitude.pixel(pictureColumn(462), pictureRow(397)), black);
  EXPECT_EQ(amplitude.pixel(pictureColumn(462), pictureRow(398)), white);
  EXPECT_EQ(intensity.pixel(pictureColumn(462), pictureRow(398)), black);
  // The intensity at k = 73 is 0.0807, and 0.0807 * 398 = 32.1 is drawn at height 32. White one
  // pixel higher shows that the curve ends there.
  EXPECT_EQ(intensity.pixel(pictureColumn(73), pictureRow(32)), black);
  EXPECT_EQ(intensity.pixel(pictureColumn(73), pictureRow(33)), white);
  // "Intensität" stands in the top right corner.
  int dark = 0;
  // Counts dark pixels inside the frame near the upper right corner. A small minimum is enough,
  // since the shapes of the letters depend on the font.
  for (int y = 3; y < 25; ++y) {
    for (int x = 540; x < 639; ++x) dark += qGray(intensity.pixel(x, y)) < 128 ? 1 : 0;
  }
  EXPECT_GT(dark, 20);

  // All points on the axis are of intensity 1: a line along the top row.
  const QImage flat = picture({"4", "-0,25", "100", "1", "0"}, true);
  // Samples every 37th point, from 1 to 482, and so ends to the left of the area where the label
  // was looked for.
  for (int k = 1; k < 500; k += 37) EXPECT_EQ(flat.pixel(pictureColumn(k), pictureRow(398)), black) << k;
  std::filesystem::remove_all(directory);
}

TEST(Cli, UsageErrorsAndHelp) {
  // Besides wrong counts of values and unknown options, these are conflicts: two outputs on
  // standard output, an option given twice, also once by its short and once by its long name, and
  // two pictures in one file, even when "./" makes the names differ.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {}, {"4", "1"}, {"--farbe", "4", "0,25", "100", "1", "0,125"}, {"-d", ",,", "4", "0,25", "100", "1", "0,125"},
           {"4", "0,25", "100", "1", "0,125", "--png"}, {"--tabelle", "--maxima", "4", "0,25", "100", "1", "0,125"},
           {"--png", "-", "--tabelle", "4", "0,25", "100", "1", "0,125"},
           {"--feld", "-", "--png", "-", "4", "0,25", "100", "1", "0,125"},
           {"--maxima", "--png", "-", "4", "0,25", "100", "1", "0,125"},
           {"--feld", "a.png", "--feld", "b.png", "4", "0,25", "100", "1", "0,125"},
           {"--tabelle", "--tabelle", "4", "0,25", "100", "1", "0,125"},
           {"-d", ".", "--dezimaltrennzeichen", ".", "4", ".25", "100", "1", ".125"},
           {"--png", "x.png", "--feld", "x.png", "4", "0,25", "100", "1", "0,125"},
           {"--png", "x.png", "--feld", "./x.png", "4", "0,25", "100", "1", "0,125"}}) {
    std::string trace;
    for (const std::string& argument : arguments) trace += argument + " ";
    SCOPED_TRACE(trace);
    const Result result = runCli(arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    // The call syntax goes to standard error, so a program that reads the output never takes it
    // for results.
    EXPECT_NE(result.err.find("Aufruf: kreiswellen-cli"), std::string::npos);
  }
  // The help wins wherever it stands among the options.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--hilfe"}, {"--hilfe", "--farbe"}, {"--farbe", "--hilfe"}, {"4", "-h", "--png"}}) {
    SCOPED_TRACE(arguments.back());
    const Result help = runCli(arguments);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    // The two spaces before each name tie it to its place in the help text; a mention in running
    // text after a single space would not count.
    for (const char* value : {"ANZAHL", "WELLENLÄNGE", "ABSTAND", "QUELLENABSTAND", "SCHRITTWEITE"}) {
      EXPECT_NE(help.out.find(std::string("  ") + value), std::string::npos) << value;
    }
  }
  // One screen, one name; and the points a table holds.
  const Result help = runCli({"--hilfe"});
  EXPECT_EQ(help.out.find("Bildschirm"), std::string::npos);
  EXPECT_EQ(help.out.find("640 Punkt"), std::string::npos);
  EXPECT_NE(help.out.find("an 639 Punkten des Schirms"), std::string::npos);
}

// A terminal gets no picture's bytes, and sees that a long command is alive.
TEST(Cli, TerminalsGetNoPictureAndSeeALongCommandsProgress) {
  std::ostringstream out;
  std::ostringstream err;
  // `cli::run` is told what its streams are, so a terminal can be played here with plain strings.
  const cli::Streams terminal = {.outputIsTerminal = true, .errorsIsTerminal = true};
  for (const char* option : {"--png", "--feld"}) {
    EXPECT_EQ(cli::run({option, "-", "4", "0,25", "100", "1", "0,125"}, out, err, U',', terminal), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(err.str().starts_with("kreiswellen-cli: Ein PNG-Bild wird nicht auf ein Terminal geschrieben")) << err.str();
    // Emptied so that the next option's message stands at the start again.
    err.str("");
  }
  // A quick command shows nothing; one that outlasts the delay (here none)
  // shows its progress and erases the line again.
  EXPECT_EQ(cli::run({"4", "0,25", "100", "1", "0,125"}, out, err, U',', terminal), 0);
  EXPECT_EQ(err.str(), "");
  out.str("");
  // No delay before the progress appears. `outputIsTerminal` keeps its default, since the results
  // are plain text here.
  const cli::Streams impatient = {.errorsIsTerminal = true, .progressAfter = std::chrono::milliseconds(0)};
  // The large number of sources gives the computation enough work for progress to be reported.
  EXPECT_EQ(cli::run({"20000", "0,25", "100", "0,001", "0,125"}, out, err, U',', impatient), 0);
  EXPECT_TRUE(out.str().starts_with("Graphikhöhe: "));
  // "\r" returns to the start of the line and "\x1b[K" erases to its end. The text has to begin
  // and end with this pair, so that no progress remains on the screen.
  EXPECT_TRUE(err.str().starts_with("\r\x1b[KKurve: ")) << err.str();
  EXPECT_TRUE(err.str().ends_with(" %\r\x1b[K")) << err.str();
}

TEST(Cli, TheSeparatorIsOnePrintableCharacterThatIsNoPartOfANumber) {
  struct Row {
    std::string separator;
    std::string reason;  // empty when accepted
  };
  // Accepted is any single printable character that cannot be mistaken for part of a number, even
  // "/" or "x". Digits, spaces and combining marks are recognised beyond ASCII too. In the
  // messages unprintable characters appear as escapes, a newline as \x0a.
  const Row rows[] = {
      {".", ""}, {",", ""}, {"\u066B", ""}, {"/", ""}, {"x", ""},
      {"5", "Eine Ziffer kann kein Dezimaltrennzeichen sein: „5“."},
      {"0", "Eine Ziffer kann kein Dezimaltrennzeichen sein: „0“."},
      {"+", "Ein Vorzeichen kann kein Dezimaltrennzeichen sein: „+“."},
      {"-", "Ein Vorzeichen kann kein Dezimaltrennzeichen sein: „-“."},
      {"E", "„E“ leitet den Exponenten ein und kann kein Dezimaltrennzeichen sein."},
      {"e", "„e“ leitet den Exponenten ein und kann kein Dezimaltrennzeichen sein."},
      {" ", "Ein Leerzeichen kann kein Dezimaltrennzeichen sein: „ “."},
      {"\u00A0", "Ein Leerzeichen kann kein Dezimaltrennzeichen sein: „\u00A0“."},
      {"\u0660", "Eine Ziffer kann kein Dezimaltrennzeichen sein: „\u0660“."},  // Arabic-Indic zero
      {"\uFF11", "Eine Ziffer kann kein Dezimaltrennzeichen sein: „\uFF11“."},  // fullwidth one
      {"\u00B2", "Eine Ziffer kann kein Dezimaltrennzeichen sein: „\u00B2“."},
      {"\u0301", "Ein Kombinationszeichen kann kein Dezimaltrennzeichen sein: „\u0301“."},
      {"\n", "Ein nicht druckbares Zeichen kann kein Dezimaltrennzeichen sein: „\\x0a“."},
      {"\x1b", "Ein nicht druckbares Zeichen kann kein Dezimaltrennzeichen sein: „\\x1b“."},
      {"", "Das Dezimaltrennzeichen muss genau ein Zeichen sein, nicht „“."},
      {",,", "Das Dezimaltrennzeichen muss genau ein Zeichen sein, nicht „,,“."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.separator);
    // Both spellings must behave alike: "-d." in one argument and "-d" followed by ".".
    for (const bool attached : {false, true}) {
      std::vector<std::string> arguments = attached ? std::vector<std::string>{"-d" + row.separator}
                                                    : std::vector<std::string>{"-d", row.separator};
      // The underscore marks where the separator under test goes: with "/" the value 0_75 becomes
      // 0/75. Values without it pass unchanged.
      for (const char* value : {"2", "0_75", "1", "3_3", "0_01"}) {
        std::string text = value;
        if (const auto underscore = text.find('_'); underscore != std::string::npos) {
          text.replace(underscore, 1, row.separator);
        }
        arguments.push_back(text);
      }
      // The "2" would then be refused as a digit, not with the reason in the row; the empty
      // separator is covered by the spelling with two arguments.
      if (attached && row.separator.empty()) continue;  // "-d" alone then takes the next value
      const Result result = runCli(arguments);
      if (row.reason.empty()) {
        EXPECT_EQ(result.status, 0) << result.err;
        // The separator given for reading must also appear in the printed result.
        EXPECT_TRUE(result.out.starts_with("Graphikhöhe: 1" + row.separator + "99999498825616\n")) << result.out;
      } else {
        EXPECT_EQ(result.status, 2);
        EXPECT_TRUE(result.err.starts_with("kreiswellen-cli: " + row.reason + "\n")) << result.err;
      }
    }
  }
}

TEST(Cli, ADashAndALetterIsAnOptionAndNegativeNumbersStayValues) {
  struct Row {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  // What follows the dash decides: a letter, "ä" included, makes an option, while a digit or the
  // separator makes a negative number, as in "-,25". Behind "--" even "-x" and "-d" are values, so
  // they fail as numbers with status 1 and not as options with 2. The "--" may also stand between
  // the values.
  const Row rows[] = {
      {{"-x", "0,25", "100", "1", "0,125"}, 2, "kreiswellen-cli: Unbekannte Option „-x“.\n"},
      {{"-ä", "4", "0,25", "100", "1", "0,125"}, 2, "kreiswellen-cli: Unbekannte Option „-ä“.\n"},
      {{"--farbe=rot", "4", "0,25", "100", "1", "0,125"}, 2, "kreiswellen-cli: Unbekannte Option „--farbe=rot“.\n"},
      {{"-5", "0,25", "100", "1", "0,125"}, 0, kMinusFiveNote},
      {{"4", "-,25", "100", "-1", "0,125"}, 0, ""},
      {{"--", "-5", "0,25", "100", "1", "0,125"}, 0, kMinusFiveNote},
      {{"--", "-x", "0,25", "100", "1", "0,125"}, 1, "'-x' ist kein gültiger Integerwert.\n"},
      {{"4", "0,25", "100", "1", "--", "-d"}, 1, "'-d' ist kein gültiger Gleitkommawert.\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments[0] + " " + row.arguments[1]);
    const Result result = runCli(row.arguments);
    EXPECT_EQ(result.status, row.status);
    // With status 2 more text follows the first line, so only the beginning is compared; otherwise
    // the error text must match completely.
    if (row.status == 2) {
      EXPECT_TRUE(result.err.starts_with(row.err)) << result.err;
    } else {
      EXPECT_EQ(result.err, row.err);
    }
  }
}

TEST(Cli, EchoedTextsShowControlCharactersAndBrokenBytesAsEscapes) {
  struct Row {
    std::string typed;
    std::string shown;
  };
  const Row rows[] = {
      {"\x1b[2J4", "'\\x1b[2J4' ist kein gültiger Integerwert.\n"},
      {"4\n5", "'4\\x0a5' ist kein gültiger Integerwert.\n"},
      {"4\xff", "'4\\xff' ist kein gültiger Integerwert.\n"},
      {"\xc3", "'\\xc3' ist kein gültiger Integerwert.\n"},
      {"\u0085\u009b", "'\\u0085\\u009b' ist kein gültiger Integerwert.\n"},
      {"vier", "'vier' ist kein gültiger Integerwert.\n"},
      {"vierÄ\u066B", "'vierÄ\u066B' ist kein gültiger Integerwert.\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shown);
    const Result result = runCli({row.typed, "0,25", "100", "1", "0,125"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, row.shown);
  }
  // Option names in usage errors are escaped in the same way as values.
  const Result usage = runCli({"--\x1b]0;x\x07"});
  EXPECT_EQ(usage.status, 2);
  EXPECT_TRUE(usage.err.starts_with("kreiswellen-cli: Unbekannte Option „--\\x1b]0;x\\x07“.\n")) << usage.err;
}

}  // namespace
