// The worksheet figure and the spreadsheet table through the command-line
// tool: what a teacher takes away into a document or a spreadsheet.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.hpp"
#include "interference/interference.hpp"
#include "temporary_folder.hpp"

namespace {

using cli_run::Result;
using cli_run::runCli;

const std::vector<std::string> kGrating = {"4", "0,25", "100", "1", "0,125"};

std::vector<std::string> with(std::vector<std::string> options, const std::vector<std::string>& values = kGrating) {
  options.insert(options.end(), values.begin(), values.end());
  return options;
}

std::string readAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(CliWorksheet, PdfIsAVectorDocument) {
  const TemporaryFolder folder;
  const std::filesystem::path pdf = folder.path() / "blatt.PDF";
  ASSERT_EQ(runCli(with({"--arbeitsblatt", pdf.string(), "--einheit", "mm"})).status, 0);
  const std::string bytes = readAll(pdf);
  EXPECT_TRUE(bytes.starts_with("%PDF-1.")) << bytes.substr(0, 16);
  EXPECT_NE(bytes.find("/Type /Page\n"), std::string::npos);
  EXPECT_NE(bytes.find("startxref"), std::string::npos);
  EXPECT_NE(bytes.rfind("%%EOF"), std::string::npos);
  // The curve is a path and the texts embedded glyphs: no image in it.
  EXPECT_EQ(bytes.find("/Subtype /Image"), std::string::npos);
  EXPECT_NE(bytes.find("/FontFile2"), std::string::npos);
}

TEST(CliWorksheet, PngAtTheChosenResolutionAndGreyForPrinting) {
  const TemporaryFolder folder;
  const auto image = [&](const std::vector<std::string>& options) {
    const std::filesystem::path png = folder.path() / "blatt.png";
    std::vector<std::string> arguments = {"--arbeitsblatt", png.string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    EXPECT_EQ(runCli(with(arguments)).status, 0);
    return QImage(QString::fromStdString(png.string()));
  };
  // 760 x 490 points.
  const QImage coarse = image({"--aufloesung", "150"});
  EXPECT_EQ(coarse.size(), QSize(1583, 1021));
  EXPECT_EQ(coarse.dotsPerMeterX(), 5906);
  const auto colourful = [](const QImage& picture) {
    int count = 0;
    for (int y = 0; y < picture.height(); y += 2) {
      for (int x = 0; x < picture.width(); x += 2) {
        const QColor c = picture.pixelColor(x, y);
        if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 24) ++count;
      }
    }
    return count;
  };
  EXPECT_GT(colourful(coarse), 500);
  EXPECT_EQ(colourful(image({"--aufloesung", "150", "--grau"})), 0);
}

// The table reads back to the very doubles the curve holds.
void expectTableOf(const std::string& csv, char field, char decimal, const interference::TWaveInput& input) {
  const interference::TInterferenceCurve curve = interference::ComputeCurve(input);
  const interference::ScreenPositions positions = interference::screenPositions(input.ScreenStep);
  std::istringstream lines(csv);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, std::string("k") + field + "X" + field + "Amplitude" + field + "Hoehe" + field + "Intensitaet");
  const auto number = [decimal](std::string text) {
    for (char& c : text) {
      if (c == decimal) c = '.';
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
    return value;
  };
  int k = 0;
  for (; std::getline(lines, line); ++k) {
    ASSERT_LT(k, interference::PointCount);
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string part; std::getline(parts, part, field);) fields.push_back(part);
    ASSERT_EQ(fields.size(), 5u) << line;
    EXPECT_EQ(fields[0], std::to_string(k));
    EXPECT_EQ(number(fields[1]), positions.X[k]) << line;
    EXPECT_EQ(number(fields[2]), curve.Amplitude[k]) << line;
    EXPECT_EQ(number(fields[3]), curve.Height[k]) << line;
    EXPECT_EQ(fields[1].find(decimal == ',' ? '.' : ','), std::string::npos) << line;
  }
  EXPECT_EQ(k, interference::PointCount);
}

TEST(CliWorksheet, CsvFollowsTheLocalesConventionAndKeepsEveryBit) {
  const TemporaryFolder folder;
  const std::filesystem::path csv = folder.path() / "werte.csv";
  // A German locale: decimal comma, fields parted by semicolons.
  const Result german = runCli(with({"--csv", csv.string()}), U',');
  ASSERT_EQ(german.status, 0) << german.err;
  EXPECT_EQ(german.out, "Graphikhöhe: 3,98668081396752\nGraphikbreite: 80\n");
  const std::string germanTable = readAll(csv);
  EXPECT_TRUE(germanTable.starts_with("k;X;Amplitude;Hoehe;Intensitaet\n0;0;3,968462741216779;396;0,99")) << germanTable.substr(0, 80);
  expectTableOf(germanTable, ';', ',', {4, 0.25, 100, 1, 0.125});
  // A decimal point: commas between the fields; here on standard output.
  const Result point = runCli(with({"--csv", "-"}, {"2", "0.75", "1", "3.3", "0.01"}), U'.');
  ASSERT_EQ(point.status, 0) << point.err;
  expectTableOf(point.out, ',', '.', {2, 0.75, 1, 3.3, 0.01});
}

TEST(CliWorksheet, AllFilesOrNoneAndUsageErrors) {
  const TemporaryFolder folder;
  const std::filesystem::path pdf = folder.path() / "blatt.pdf";
  // The table cannot be saved, so the worksheet is not written either.
  const Result failed =
      runCli(with({"--arbeitsblatt", pdf.string(), "--csv", (folder.path() / "fehlt" / "werte.csv").string()}));
  EXPECT_EQ(failed.status, 1);
  EXPECT_FALSE(std::filesystem::exists(pdf));

  const std::string png = (folder.path() / "a.png").string();
  for (const std::vector<std::string>& options : std::vector<std::vector<std::string>>{
           {"--arbeitsblatt", "blatt.txt"}, {"--arbeitsblatt", "-"}, {"--arbeitsblatt"}, {"--grau"},
           {"--einheit", "mm"}, {"--arbeitsblatt", "b.pdf", "--aufloesung", "300"},
           {"--arbeitsblatt", "b.png", "--aufloesung", "71"}, {"--arbeitsblatt", "b.png", "--aufloesung", "60O"},
           {"--csv", "-", "--tabelle"}, {"--png", png, "--arbeitsblatt", png}, {"--csv", "a.csv", "--csv", "b.csv"},
           {"--anordnung", "--csv", "w.csv"}}) {
    std::string trace;
    for (const std::string& option : options) trace += option + " ";
    SCOPED_TRACE(trace);
    const Result result = runCli(with(options));
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("Aufruf: kreiswellen-cli"), std::string::npos);
  }
}

}  // namespace
