#include "cli/cli.hpp"

#include <gtest/gtest.h>

#include <QImage>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "interference/interference.hpp"

namespace {

struct Result {
  int status;
  std::string out;
  std::string err;
};

Result runCli(const std::vector<std::string>& arguments, char32_t localeSeparator = U',') {
  std::ostringstream out;
  std::ostringstream err;
  const int status = cli::run(arguments, out, err, localeSeparator);
  return {status, out.str(), err.str()};
}

TEST(Cli, PrintsTheWindowsOutputTexts) {
  struct Row {
    std::vector<std::string> arguments;
    std::string expected;
  };
  const Row rows[] = {
      {{"4", "0,25", "100", "1", "0,125"}, "Graphikhöhe: 3,98668081396752\nGraphikbreite: 80\n"},
      {{"2", "0,75", "1", "3,3", "0,01"}, "Graphikhöhe: 1,99999498825616\nGraphikbreite: 6,4\n"},
      {{"20", "0,7", "20", "0,1", "0,1"}, "Graphikhöhe: 19,9492185451856\nGraphikbreite: 64\n"},
      {{"-d", ".", "2", ".75", "1", "3.3", ".01"}, "Graphikhöhe: 1.99999498825616\nGraphikbreite: 6.4\n"},
      {{"--dezimaltrennzeichen=.", "-5", "0.25", "100", "1", "0.125"},
       "Graphikhöhe: 1.99999861273299\nGraphikbreite: 80\n"},  // acts as 2
      {{"--", "4", "0,25", "100", "1", "0,125"}, "Graphikhöhe: 3,98668081396752\nGraphikbreite: 80\n"},
      {{"--", "-5", "0,25", "100", "1", "0,125"}, "Graphikhöhe: 1,99999861273299\nGraphikbreite: 80\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.arguments[0] + " " + row.arguments[1]);
    const Result result = runCli(row.arguments);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, row.expected);
    EXPECT_EQ(result.err, "");
  }
}

TEST(Cli, TableReadsBackToTheComputedDoubles) {
  const Result result = runCli({"--tabelle", "20", "0,7", "20", "0,1", "0,1"});
  ASSERT_EQ(result.status, 0);
  const interference::TInterferenceCurve curve = interference::ComputeCurve({20, 0.7, 20, 0.1, 0.1});
  const interference::TScreenPositions positions = interference::ScreenPositions(0.1);

  std::istringstream lines(result.out);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "k\tX\tAmplitude\tHoehe");
  int k = 0;
  for (; std::getline(lines, line); ++k) {
    SCOPED_TRACE(line);
    ASSERT_LT(k, interference::PointCount);
    double fields[4];
    const char* p = line.data();
    const char* end = line.data() + line.size();
    for (double& field : fields) {
      const auto parsed = std::from_chars(p, end, field);
      ASSERT_EQ(parsed.ec, std::errc());
      p = parsed.ptr + (parsed.ptr < end ? 1 : 0);
    }
    EXPECT_EQ(fields[0], k);
    EXPECT_EQ(fields[1], positions.X[k]);
    EXPECT_EQ(fields[2], curve.Amplitude[k]);
    EXPECT_EQ(fields[3], curve.Height[k]);
    EXPECT_EQ(line.find(','), std::string::npos);
  }
  EXPECT_EQ(k, interference::PointCount);
}

TEST(Cli, FailuresPrintTheErrorBoxTextAndNothingElse) {
  struct Row {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Row rows[] = {
      {{"", "0,25", "100", "1", "0,125"}, "'' ist kein gültiger Integerwert.\n"},
      {{"4", "0.25", "100", "1", "0,125"}, "'0.25' ist kein gültiger Gleitkommawert.\n"},
      {{"4", "1E400", "x", "1", "0,125"}, "Gleitkommaüberlauf.\n"},
      {{"4", "1E-400", "100", "1", "0,125"}, "Gleitkommadivision durch Null.\n"},
      {{"4", "0", "0", "0", "0,125"}, "Ungültige Gleitkommaoperation.\n"},
  };
  const std::filesystem::path png = std::filesystem::temp_directory_path() / "kreiswellen-cli-failure.png";
  std::filesystem::remove(png);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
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
  const std::filesystem::path directory = std::filesystem::temp_directory_path() / "kreiswellen-cli-test";
  std::filesystem::create_directories(directory);
  const std::filesystem::path png = directory / "plot.png";
  std::filesystem::remove(png);
  const Result saved = runCli({"--png", png.string(), "4", "0,25", "100", "1", "0,125"});
  ASSERT_EQ(saved.status, 0);
  const QImage image(QString::fromStdString(png.string()));
  ASSERT_EQ(image.size(), QSize(642, 402));
  EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));        // outline column 79, row 119
  EXPECT_EQ(image.pixel(3, 3), qRgb(255, 255, 255));  // first white pixel (82, 122)
  EXPECT_EQ(image.pixel(1, 5), qRgb(0, 0, 0));        // the first segment down column 80
  std::filesystem::remove_all(directory);

  const std::filesystem::path missing = directory / "fehlt" / "plot.png";
  const Result failed = runCli({"--png", missing.string(), "4", "0,25", "100", "1", "0,125"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "");
  EXPECT_TRUE(failed.err.starts_with("Die Datei „" + missing.string() + "“ kann nicht gespeichert werden: "))
      << failed.err;
  EXPECT_FALSE(std::filesystem::exists(directory));
}

TEST(Cli, UsageErrorsAndHelp) {
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {}, {"4", "1"}, {"--farbe", "4", "0,25", "100", "1", "0,125"}, {"-d", ",,", "4", "0,25", "100", "1", "0,125"},
           {"4", "0,25", "100", "1", "0,125", "--png"}}) {
    const Result result = runCli(arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("Aufruf: kreiswellen-cli"), std::string::npos);
  }
  const Result help = runCli({"--hilfe"});
  EXPECT_EQ(help.status, 0);
  for (const char* value : {"ANZAHL", "WELLENLÄNGE", "ABSTAND", "QUELLENABSTAND", "SCHRITTWEITE"}) {
    EXPECT_NE(help.out.find(std::string("  ") + value), std::string::npos) << value;
  }
}

}  // namespace
