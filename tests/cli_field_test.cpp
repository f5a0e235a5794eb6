// kreiswellen-cli --feld: the field picture of the window's first framing.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "cli/arguments.hpp"
#include "cli/cli.hpp"
#include "plot/field_picture.hpp"
#include "temporary_folder.hpp"

namespace {

// Runs the tool in this process with the decimal comma as the locale's separator. The text for
// standard output is dropped, and the error text is copied out only when `err` is given.
int runCli(const std::vector<std::string>& arguments, std::string* err = nullptr) {
  std::ostringstream out;
  std::ostringstream errors;
  const int status = cli::run(arguments, out, errors, U',');
  if (err != nullptr) *err = errors.str();
  return status;
}

// Two sources 3.3 apart, wavelength 0.75: the point at distance z where
// r1 - r2 = difference, on the side of the source at +1.65.
double onHyperbola(double difference, double z) {
  // Half the source distance is the focal distance c and half the path difference is a, so
  // |difference| must stay below 3.3 or the root's divisor is no longer positive. For 0.375 at z =
  // 0.3: a = 0.1875, x = -0.1875 * sqrt(1 + 0.09 / 2.687) = -0.1906.
  const double c = 1.65;
  const double a = difference / 2;
  return -a * std::sqrt(1 + z * z / (c * c - a * a));
}

int brightness(QRgb pixel) { return (qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3; }

TEST(CliField, TwoSourcesShowDarkNodalHyperbolas) {
  const TemporaryFolder folder;
  const std::filesystem::path png = folder.path() / "feld.png";
  // The empty size stands for a call without --groesse, which must give 640 x 400.
  const std::tuple<std::string, int, int> sizes[] = {{"", 640, 400}, {"900x500", 900, 500}};
  for (const auto& [size, width, height] : sizes) {
    SCOPED_TRACE(size);
    // Without this the second round could pass on the picture the first one left behind.
    std::filesystem::remove(png);
    std::vector<std::string> arguments = {"--feld", png.string(), "2", "0,75", "1", "3,3", "0,01"};
    if (!size.empty()) arguments.insert(arguments.begin(), {"--groesse", size});
    ASSERT_EQ(runCli(arguments), cli::kSuccess);
    const QImage picture(QString::fromStdString(png.string()));
    ASSERT_EQ(picture.size(), QSize(width, height));

    plot::FieldScene scene;
    // The same five values as on the command line, so that `firstFraming` gives the section of the
    // plane the picture shows; 6.4 is 640 steps of 0.01.
    scene.input = {2, 0.75, 1, 3.3, 0.01};
    scene.graphWidth = 6.4;
    const field::View view = plot::firstFraming(scene, width, height);
    // Maps a point of the plane to the pixel that contains it. Rows count downwards while z grows
    // upwards, hence `view.top - z`.
    const auto pixelAt = [&](double x, double z) {
      return picture.pixel(static_cast<int>((x - view.left) / (view.right - view.left) * width),
                           static_cast<int>((view.top - z) / (view.top - view.bottom) * height));
    };
    // Between the row and the screen: dark on the first nodal lines, bright
    // on the maxima between them.
    for (const double z : {0.3, 0.7}) {
      for (const double sign : {1.0, -1.0}) {
        SCOPED_TRACE(testing::Message() << "z " << z << ", side " << sign);
        // Half a wavelength, 0.375, and one and a half, 1.125, cancel; a whole one, 0.75, adds up.
        EXPECT_LT(brightness(pixelAt(sign * onHyperbola(0.375, z), z)), 70);
        EXPECT_LT(brightness(pixelAt(sign * onHyperbola(1.125, z), z)), 70);
        EXPECT_GT(brightness(pixelAt(sign * onHyperbola(0.75, z), z)), 150);
      }
    }
  }
  std::filesystem::remove(png);
}

TEST(CliField, SizeNeedsTheFieldAndSaneNumbers) {
  const std::vector<std::string> values = {"2", "0,75", "1", "3,3", "0,01"};
  const std::vector<std::string> bad[] = {
      {"--groesse", "640x400"},
      {"--feld", "f.png", "--groesse", "15x400"},
      {"--feld", "f.png", "--groesse", "640x4097"},
      {"--feld", "f.png", "--groesse", "640"},
      {"--feld", "f.png", "--groesse=640x-4"},
      {"--feld", "f.png", "--groesse"},
      {"--feld"},
  };
  for (std::vector<std::string> arguments : bad) {
    const std::string trace = arguments.back();
    SCOPED_TRACE(trace);
    // Rows that end in an option without its value must stay that way: appended numbers would
    // supply the missing value.
    if (arguments.back() != "--groesse" && arguments.back() != "--feld") {
      arguments.insert(arguments.end(), values.begin(), values.end());
    }
    std::string err;
    EXPECT_EQ(runCli(arguments, &err), cli::kUsage);
    EXPECT_NE(err.find("Aufruf:"), std::string::npos) << err;
  }
  // The limits themselves are sizes of their own.
  for (const char* size : {"16x4096", "4096x16"}) {
    SCOPED_TRACE(size);
    std::vector<std::string> arguments = {"--feld", "f.png", "--groesse", size};
    arguments.insert(arguments.end(), values.begin(), values.end());
    // Parsing alone is enough here, so no picture is computed and no f.png is written.
    const cli::Parsed parsed = cli::parseArguments(arguments);
    const auto* options = std::get_if<cli::Options>(&parsed);
    ASSERT_NE(options, nullptr);
    // The product 65536 together with a smaller side of 16 fits both orientations.
    EXPECT_EQ(options->fieldWidth * options->fieldHeight, 16 * 4096);
    EXPECT_EQ(std::min(options->fieldWidth, options->fieldHeight), 16);
  }
}

}  // namespace
