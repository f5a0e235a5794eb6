// Reading measured profiles and evaluating a grating's maxima.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gtest_extra.hpp"
#include "measurement/measurement.hpp"

namespace {

using measurement::ColumnSeparator;
using measurement::DecimalMark;
using measurement::EProfileFile;
using measurement::ProfileChoice;
using measurement::readProfile;

TEST(Profile, ReadsTheFormatsSpreadsheetsAndSensorAppsWrite) {
  struct Case {
    const char* name;
    std::string bytes;
    ProfileChoice choice;
    ColumnSeparator separator;
    DecimalMark mark;
    std::vector<double> position;
    std::vector<double> intensity;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases = {
      {"German spreadsheet", "x in mm;I\r\n0,5;12\r\n1;13,5\r\n", {}, ColumnSeparator::Semicolon,
       DecimalMark::Comma, {0.5, 1}, {12, 13.5}, {"x in mm", "I"}},
      {"quoted cells, empty cells at the end", "\"x\";\"I\";\n\"-1,25\";\"3\";;\n", {}, ColumnSeparator::Semicolon,
       DecimalMark::Comma, {-1.25}, {3}, {"x", "I"}},
      {"English CSV", "\xEF\xBB\xBF" "0.1,5\n0.2,6e1\n", {}, ColumnSeparator::Comma, DecimalMark::Point, {0.1, 0.2},
       {5, 60}, {}},
      {"blanks and decimal commas", "1,5 2,25\n  3   4\n", {}, ColumnSeparator::Blanks, DecimalMark::Comma, {1.5, 3},
       {2.25, 4}, {}},
      {"sensor app: time, two values, a factor", "# Phyphox\nt (s)\tU (V)\tE (lx)\n0\t1.5\t2\n\n2\t+1\t-3.5\n",
       {1, 3, 0.05}, ColumnSeparator::Tab, DecimalMark::Point, {0, 0.1}, {2, -3.5}, {"t (s)", "U (V)", "E (lx)"}},
      {"whole numbers, lone CR", "1 2\r3 4\r", {}, ColumnSeparator::Blanks, DecimalMark::Point, {1, 3}, {2, 4}, {}},
      {"comments between the points", "1;2\n# Pause\n3;4", {}, ColumnSeparator::Semicolon, DecimalMark::Point,
       {1, 3}, {2, 4}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const measurement::Profile profile = readProfile(c.bytes, c.choice);
    EXPECT_EQ(profile.separator, c.separator);
    EXPECT_EQ(profile.decimalMark, c.mark);
    EXPECT_EQ(profile.position, c.position);
    EXPECT_EQ(profile.intensity, c.intensity);
    EXPECT_EQ(profile.columnNames, c.names);
  }
  EXPECT_EQ(measurement::describeFormat(readProfile("x;I\n0,5;1\n")), "Spalten durch Semikolon getrennt, Dezimalkomma");
  EXPECT_EQ(readProfile("a\tb\n1\t2\n\n# x\n3\t4\n").line, (std::vector<int>{2, 5}));
}

TEST(Profile, RefusesAFileItCannotUseWithTheLine) {
  struct Case {
    std::string bytes;
    ProfileChoice choice;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"", {}, "Die Datei enthält keine Messwerte."},
      {"x;I\n# nichts\n", {}, "Die Datei enthält keine Messwerte."},
      {"x;I\n1;2\n3;x\n", {}, "Zeile 3: „x“ ist keine Zahl."},
      {"1;2\n3;\n", {}, "Zeile 2: 1 Spalte statt 2 wie in Zeile 1."},
      {"1;2\n3;4;5\n", {}, "Zeile 2: 3 Spalten statt 2 wie in Zeile 1."},
      {"1;2;3\n3;;5\n", {}, "Zeile 2: Spalte 2 ist leer."},
      {"1,5;2\n3.5;4\n", {}, "Zeile 2: „3.5“ hat einen Dezimalpunkt, die Datei ein Dezimalkomma."},
      {"1.5;2\n3;4,5\n", {}, "Zeile 2: „4,5“ hat ein Dezimalkomma, die Datei einen Dezimalpunkt."},
      {"1;2\n1e999;3\n", {}, "Zeile 2: „1e999“ liegt außerhalb des Zahlenbereichs."},
      {"1;2\n3;4\xFF\n", {}, "Zeile 2: Spalte 2 ist keine Zahl."},
      {"1;2\n3;" + std::string(40, '9') + "x\n", {}, "Zeile 2: „999999999999999999999999999999…“ ist keine Zahl."},
      {"1;2\nEnde\n", {}, "Zeile 2: 1 Spalte statt 2 wie in Zeile 1."},
      {"1;2\n", {1, 3, 1}, "Die Datei hat 2 Spalten, es gibt keine Spalte 3."},
      {"1;2\n", {1, 1, 1}, "Position und Intensität brauchen zwei verschiedene Spalten."},
      {"1;2\n", {0, 2, 1}, "Die Spalten werden ab 1 gezählt."},
      {"1;2\n", {1, 2, 0}, "Der Faktor der Position muss eine Zahl ungleich 0 sein."},
      {"1e300;2\n", {1, 2, 1e10}, "Zeile 1: Die Position mal dem Faktor liegt außerhalb des Zahlenbereichs."},
      {"inf;2\nnan;3\n", {}, "Die Datei enthält keine Messwerte."},
      {std::string(measurement::kLargestProfileFile + 1, ' '), {},
       "Die Datei ist größer als 32 MiB und damit keine Messreihe."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 40));
    EXPECT_THROW_MSG(readProfile(c.bytes, c.choice), EProfileFile, c.message);
  }
}

TEST(Grating, GivesTheWavelengthOfTheClassExample) {
  // 570 lines per mm at 1 m, the first maxima 34 cm from the middle.
  const double g = measurement::gratingConstantOf(570, 1e6);
  EXPECT_EQ(g, 1.0 / 570);
  measurement::GratingSetup setup{g, 1000, 1, 0};
  const measurement::GratingResult one = measurement::evaluateGrating({{1, std::nullopt, 340.0}}, setup);
  ASSERT_EQ(one.values.size(), 1u);
  EXPECT_NEAR(one.mean * 1e6, 564.7, 0.05);
  EXPECT_NEAR(one.values[0].smallAngle * 1e6, 596.5, 0.05);
  EXPECT_FALSE(one.standardUncertainty);
  // d lambda / d x = g D^2 / (x^2 + D^2)^(3/2) = 1.489e-6 per mm.
  EXPECT_NEAR(one.propagatedUncertainty * 1e6, 1.489, 0.001);

  // Both sides averaged: the reading's error shrinks by sqrt(2); an error of D adds.
  setup.distanceError = 5;
  const measurement::GratingResult both = measurement::evaluateGrating(
      {{1, -338.0, 342.0}, {2, std::nullopt, std::nullopt}, {-2, 830.0, 836.0}}, setup);
  ASSERT_EQ(both.values.size(), 2u);
  EXPECT_EQ(both.values[0].position, 340);
  EXPECT_EQ(both.values[1].row, 2u);
  const double l1 = g * 340 / std::hypot(340.0, 1000.0);
  const double l2 = g * 833 / std::hypot(833.0, 1000.0) / 2;
  EXPECT_NEAR(both.mean, (l1 + l2) / 2, 1e-18);
  EXPECT_NEAR(*both.standardUncertainty, std::fabs(l1 - l2) / 2, 1e-18);
  const double c1 = std::pow(std::hypot(340.0, 1000.0), 3);
  const double c2 = std::pow(std::hypot(833.0, 1000.0), 3);
  const double fromX = std::hypot(g * 1e6 / c1 / std::sqrt(2.0), g * 1e6 / c2 / 2 / std::sqrt(2.0)) / 2;
  const double fromD = (g * 340 * 1000 / c1 + g * 833 * 1000 / c2 / 2) / 2 * 5;
  EXPECT_NEAR(both.propagatedUncertainty, std::hypot(fromX, fromD), 1e-18);

  setup.sidesSeparately = true;
  EXPECT_EQ(measurement::evaluateGrating({{1, -338.0, 342.0}}, setup).values.size(), 2u);
}

TEST(Grating, RefusesWhatCannotBeEvaluated) {
  const measurement::GratingSetup setup{0.002, 1000, 0, 0};
  EXPECT_THROW_MSG(measurement::evaluateGrating({{1, 1.0, {}}, {0, 5.0, {}}}, setup), measurement::EGratingRow,
                   "Zeile 2: Die Ordnung muss eine ganze Zahl ungleich 0 sein.");
  EXPECT_THROW_MSG(measurement::evaluateGrating({{1, {}, {}}}, setup), measurement::EGratingRow,
                   "Es gibt keinen Messwert.");
  EXPECT_THROW_MSG(measurement::evaluateGrating({{1, 1.0, {}}}, {0.002, 0, 0, 0}), measurement::EGratingRow,
                   "Der Abstand zum Schirm muss größer als 0 sein.");
  EXPECT_THROW_MSG(measurement::evaluateGrating({{1, 1.0, {}}}, {0, 1, 0, 0}), measurement::EGratingRow,
                   "Die Gitterkonstante muss größer als 0 sein.");
}

}  // namespace
