// The tool's commands on measurements: a profile fitted, a grating's maxima
// evaluated, and the files and arguments they refuse.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "cli_run.hpp"
#include "temporary_folder.hpp"

namespace {

using cli_run::runCli;

// Binary mode keeps the line ends as given. The temporary stream closes at the end of its
// statement, so the file is complete before its path is returned.
std::string write(const TemporaryFolder& folder, const std::string& name, const std::string& bytes) {
  const std::string path = (folder.path() / name).string();
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// Two point sources 0.2 apart, lambda 5e-4, the screen 1000 away, its middle
// at 0.3: the far-field cos^2, 2 + 50 cos^2, without noise, as a spreadsheet
// with decimal commas writes it.
std::string doubleSlitFile() {
  // The columns are separated by semicolons, which leaves the comma free for the decimals. At i =
  // 103, x is 0.3, the sine is 0 and the line reads "0,300000;52,000000". Neighbouring maxima lie
  // about 5e-4 * 1000 / 0.2 = 2.5 apart, so the 20 units of x hold several fringes to fit.
  std::string text = "x;I\n";
  for (int i = 0; i <= 200; ++i) {
    const double x = -10 + 0.1 * i;
    const double sine = (x - 0.3) / std::hypot(x - 0.3, 1000.0);
    const double c = std::cos(std::numbers::pi * 0.2 * sine / 5e-4);
    std::string line = std::to_string(x) + ";" + std::to_string(2 + 50 * c * c) + "\n";
    for (char& ch : line) {
      if (ch == '.') ch = ',';
    }
    text += line;
  }
  return text;
}

// The value in the line of `name` of a tab-separated table.
double valueOf(const std::string& table, const std::string& name) {
  // The newline before and the tab after make the whole first field match, so a name that merely
  // begins like another is not taken for it. A missing line gives NAN, which fails every
  // EXPECT_NEAR. The offset of 2 skips those two characters.
  const std::size_t at = table.find("\n" + name + "\t");
  if (at == std::string::npos) return NAN;
  return std::stod(table.substr(at + name.size() + 2));
}

TEST(CliMeasured, FitsAProfileAndEvaluatesAGrating) {
  const TemporaryFolder folder;
  const std::string profile = write(folder, "messung.csv", doubleSlitFile());
  // The wavelength handed over is 2 % too large. Reaching 5e-4 within a ten-thousandth therefore
  // shows that it was fitted and not just repeated.
  const auto fitted =
      runCli({"--messung", profile, "--anpassen", "wellenlaenge", "2", "0,00051", "1000", "0,2", "0,1"});
  EXPECT_EQ(fitted.status, 0) << fitted.err;
  EXPECT_TRUE(fitted.out.starts_with("# Anpassung an " + profile + "\nGroesse\tWert\tUnsicherheit\nWellenlaenge\t"))
      << fitted.out;
  EXPECT_NEAR(valueOf(fitted.out, "Wellenlaenge"), 5e-4, 5e-4 * 1e-4) << fitted.out;
  // The shift of the middle is no argument of the command; it can come only from the file.
  EXPECT_NEAR(valueOf(fitted.out, "Mittenverschiebung"), 0.3, 1e-3) << fitted.out;
  EXPECT_NE(fitted.out.find("\nChi2proFreiheitsgrad\t"), std::string::npos);
  // What was recognised in the file goes to standard error, which keeps the table on standard
  // output clean for further use. The 201 points are i = 0 to 200, without the heading.
  EXPECT_EQ(fitted.err, "kreiswellen-cli: Spalten durch Semikolon getrennt, Dezimalkomma, 201 Messpunkte\n");

  // The same as a sensor app records it: the time at 5 per second, a column
  // between; the position is the time times the speed.
  std::string sensor = "t\tU\tI\n";
  const std::string semicolons = doubleSlitFile();
  // Starts behind the heading. Every line ends in a newline, so `end` is found each time and the
  // loop stops exactly at the end of the text.
  for (std::size_t at = semicolons.find('\n') + 1; at < semicolons.size();) {
    const std::size_t end = semicolons.find('\n', at);
    std::string row = semicolons.substr(at, end - at);
    for (char& ch : row) {
      if (ch == ',') ch = '.';
    }
    const std::size_t split = row.find(';');
    // x = -10 becomes the time -2, which the factor 5 turns back into -10. The constant column in
    // the middle must be passed over by "1,3".
    sensor += std::to_string(std::stod(row.substr(0, split)) / 5) + "\t1\t" + row.substr(split + 1) + "\n";
    at = end + 1;
  }
  const auto timed = runCli({"--messung", write(folder, "sensor.txt", sensor), "--anpassen", "wellenlaenge",
                             "--spalten", "1,3", "--positionsfaktor", "5", "2", "0,00051", "1000", "0,2", "0,1"});
  EXPECT_EQ(timed.status, 0) << timed.err;
  EXPECT_NEAR(valueOf(timed.out, "Wellenlaenge"), 5e-4, 5e-4 * 1e-4) << timed.out;

  // The class example: 570 lines per mm at 1 m, the first maxima at 34 cm.
  const std::string maxima = write(folder, "gitter.txt", "m\tx\n1\t340\n");
  // The sine is 340 / hypot(340, 1000) = 0.3219; times the spacing 1/570 mm this gives 5.647e-4
  // mm. The 0,0005 among the arguments differs from it, so the result must come from the
  // measurement.
  const auto grating = runCli({"--gitter-auswertung", maxima, "--fehler-x", "1", "--anordnung", "2", "0,0005",
                               "1000", "0,0017543859649122807", "1"});
  EXPECT_EQ(grating.status, 0) << grating.err;
  EXPECT_TRUE(grating.out.starts_with("# Gitterauswertung " + maxima +
                                      "\nm\tx\tWellenlaenge\tKleinwinkel\tUnsicherheit\n1\t340\t0.0005647"))
      << grating.out;
  EXPECT_NEAR(valueOf(grating.out, "Mittelwert") * 1e6, 564.7, 0.05);
  // An error of 1 in x changes the sine by 1000² / hypot(340, 1000)³ = 8.487e-4, and times 1/570
  // mm that is 1.489e-6 mm, or 1.489 nm.
  EXPECT_NEAR(valueOf(grating.out, "Unsicherheit_aus_Messfehlern") * 1e6, 1.489, 0.001);
}

TEST(CliMeasured, RefusesFilesAndArgumentsItCannotUse) {
  const TemporaryFolder folder;
  const std::string bad = write(folder, "schlecht.csv", "x;I\n1;2\n3;abc\n");
  const std::vector<std::string> values = {"2", "0,0005", "1000", "0,2", "0,1"};
  // Puts the options in front of five valid values, so that a refusal is due to the options or the
  // file.
  const auto run = [&](std::vector<std::string> options) {
    options.insert(options.end(), values.begin(), values.end());
    return runCli(options);
  };
  const auto refused = run({"--messung", bad, "--anpassen", "wellenlaenge"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "Messdatei „" + bad + "“, Zeile 3: „abc“ ist keine Zahl.\n");
  const auto missing = run({"--gitter-auswertung", (folder.path() / "fehlt.txt").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("kann nicht gelesen werden"), std::string::npos) << missing.err;

  struct Case {
    std::vector<std::string> options;
    const char* reason;
  };
  // Several rows name the unreadable file from above. Status 2 instead of 1 shows that the
  // arguments are judged before its contents.
  const std::vector<Case> usages = {
      {{"--messung", bad}, "--messung und --anpassen gehören zusammen."},
      {{"--messung", bad, "--anpassen", "farbe"},
       "Unbekannte Größe „farbe“ bei --anpassen; möglich sind wellenlaenge, abstand, spaltabstand und spaltbreite."},
      {{"--messung", bad, "--anpassen", "abstand,abstand"}, "Die Größe „abstand“ steht zweimal bei --anpassen."},
      {{"--messung", bad, "--anpassen", "abstand", "--tabelle"}, "--messung und --tabelle gehen nicht zusammen."},
      {{"--fehler-x", "1"}, "--fehler-x gilt nur zusammen mit --gitter-auswertung."},
      {{"--spalten", "2,2", "--messung", bad, "--anpassen", "abstand"},
       "Nach --spalten gehören zwei verschiedene Spaltennummern ab 1, etwa „1,3“, nicht „2,2“."},
      {{"--positionsfaktor", "2"}, "--positionsfaktor gilt nur zusammen mit --messung."},
      {{"--messung", bad, "--anpassen", "spaltbreite"},
       "Die Reihe hat keine Spaltbreite; --anordnung rechnet mit Spalten."},
  };
  for (const Case& c : usages) {
    SCOPED_TRACE(c.reason);
    const auto result = run(c.options);
    EXPECT_EQ(result.status, 2);
    EXPECT_TRUE(result.err.starts_with(std::string("kreiswellen-cli: ") + c.reason + "\n")) << result.err;
  }
}

}  // namespace
