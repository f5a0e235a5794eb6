// The profile of a photo: a picture drawn here from a known double-slit
// profile (blurred, noisy, its middle beyond what the camera records) gives
// back the profile's wavelength once scaled, with the saturated pixels named
// and left out.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "fit/fit.hpp"
#include "gtest_extra.hpp"
#include "photo/photo.hpp"
#include "random_bits.hpp"

namespace {

constexpr double kPixelsPerMillimetre = 20;
constexpr int kWidth = 800;
constexpr int kHeight = 120;

// The far-field double slit (mm): lambda 650 nm, g 0.3 mm, b 0.08 mm, D 1500 mm.
double doubleSlit(double x) {
  const double sine = x / std::hypot(x, 1500.0);
  const double a = std::numbers::pi * 0.3 * sine / 650e-6;
  const double b = std::numbers::pi * 0.08 * sine / 650e-6;
  const double envelope = b == 0 ? 1 : std::sin(b) / b;
  return std::cos(a) * std::cos(a) * envelope * envelope;
}

int srgbEncoded(double linear) {
  const double c = std::clamp(linear, 0.0, 1.0);
  const double v = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
  return static_cast<int>(std::lround(255 * v));
}

// A red laser's pattern: light 0.04 + 1.3 I(x - 0.4 mm), so the middle
// exceeds the camera's range; blurred by a Gaussian of 1.5 pixels, with
// noise of 0.005 per pixel.
QImage drawnPhoto() {
  std::vector<double> light(kWidth);
  for (int i = 0; i < kWidth; ++i) {
    const double x = (i + 0.5 - kWidth / 2.0) / kPixelsPerMillimetre;
    light[static_cast<std::size_t>(i)] = 0.04 + 1.3 * doubleSlit(x - 0.4);
  }
  std::vector<double> blurred(kWidth);
  for (int i = 0; i < kWidth; ++i) {
    double sum = 0;
    double weights = 0;
    for (int j = -6; j <= 6; ++j) {
      const int k = std::clamp(i + j, 0, kWidth - 1);
      const double w = std::exp(-0.5 * j * j / (1.5 * 1.5));
      sum += w * light[static_cast<std::size_t>(k)];
      weights += w;
    }
    blurred[static_cast<std::size_t>(i)] = sum / weights;
  }
  RandomBits random(99);
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const double noise = 0.005 * (static_cast<double>(random.next() >> 11) * 0x1p-53 - 0.5) * std::sqrt(12.0);
      const double l = blurred[static_cast<std::size_t>(x)] + noise;
      image.setPixel(x, y, qRgb(srgbEncoded(l), srgbEncoded(0.25 * l), srgbEncoded(0.05 * l)));
    }
  }
  return image;
}

TEST(Photo, GivesBackTheWavelengthOfTheDrawnProfile) {
  const QImage image = drawnPhoto();
  // A ruler of 30 mm over 600 pixels; the line across the fringes.
  const photo::Ruler ruler{{100, 100}, {700, 100}, 30};
  const photo::PhotoProfile profile = photo::extractProfile(image, {{20, 60}, {780, 60}, 9}, ruler);
  ASSERT_EQ(profile.position.size(), 761u);
  EXPECT_EQ(profile.position.front(), -19);
  EXPECT_EQ(profile.position.back(), 19);
  // The middle fringes are saturated, and only they.
  EXPECT_GT(profile.saturatedCount, 10);
  for (std::size_t i = 0; i < profile.position.size(); ++i) {
    if (profile.saturated[i]) {
      EXPECT_LT(std::fabs(profile.position[i] - 0.4), 4) << profile.position[i];
    }
  }
  EXPECT_EQ(photo::saturationNote(profile),
            std::to_string(profile.saturatedCount) + " von 761 Punkten übersteuert, nicht angepasst");

  const auto [x, y] = profile.fittedPoints();
  EXPECT_EQ(x.size(), 761u - static_cast<std::size_t>(profile.saturatedCount));
  fit::FitRequest request;
  request.start.SlitCount = 2;
  request.start.WaveLength = 665e-6;
  request.start.ScreenDistance = 1500;
  request.start.SlitSpacing = 0.3;
  request.start.SlitWidth = 0.08;
  request.start.SourcesPerSlit = 200;
  request.free = {fit::Quantity::WaveLength};
  request.position = x;
  request.intensity = y;
  const fit::FitResult result = fit::fitProfile(request);
  ASSERT_TRUE(result.converged);
  const fit::FittedValue& lambda = result.values[0];
  // The blur, which the model does not know, moves the fringes of the
  // product of envelope and cos^2 by a little (here some 0.1 %), more than the
  // small noise's sigma: the wavelength is held to 0.5 %, not to 3 sigma.
  EXPECT_LT(std::fabs(lambda.value - 650e-6), 0.005 * 650e-6) << lambda.value << " +- " << lambda.uncertainty;
  EXPECT_LT(lambda.uncertainty, 0.02 * 650e-6);
}

TEST(Photo, DecodesSrgbAndRefusesWhatItCannotMeasure) {
  EXPECT_EQ(photo::srgbToLinear(0), 0);
  EXPECT_EQ(photo::srgbToLinear(255), 1);
  EXPECT_NEAR(photo::srgbToLinear(10), 0.0030353, 1e-7);
  EXPECT_NEAR(photo::srgbToLinear(128), 0.2158605, 1e-7);

  QImage image(50, 20, QImage::Format_RGB32);
  image.fill(qRgb(10, 20, 30));
  const photo::Ruler ruler{{0, 0}, {10, 0}, 1};
  EXPECT_THROW_MSG(photo::extractProfile(image, {{5, 5}, {6, 5}, 3}, ruler), photo::EPhoto,
                   "Die Linie über die Streifen muss mindestens 2 Pixel lang sein.");
  EXPECT_THROW_MSG(photo::extractProfile(image, {{5, 5}, {60, 5}, 3}, ruler), photo::EPhoto,
                   "Die Linie liegt nicht ganz im Bild.");
  EXPECT_THROW_MSG(photo::extractProfile(image, {{5, 5}, {40, 5}, 3}, {{1, 1}, {1, 1}, 1}), photo::EPhoto,
                   "Für den Maßstab braucht es zwei verschiedene Punkte und ihren Abstand größer als 0.");
  EXPECT_THROW_MSG(photo::extractProfile(QImage(), {{5, 5}, {40, 5}, 3}, ruler), photo::EPhoto,
                   "Das Bild ist leer.");
  // A uniform picture: the same light everywhere, nothing saturated.
  const photo::PhotoProfile flat = photo::extractProfile(image, {{5, 5}, {45, 15}, 4}, ruler);
  EXPECT_EQ(flat.saturatedCount, 0);
  const double expected =
      0.2126 * photo::srgbToLinear(10) + 0.7152 * photo::srgbToLinear(20) + 0.0722 * photo::srgbToLinear(30);
  for (const double v : flat.intensity) EXPECT_NEAR(v, expected, 1e-15);
  EXPECT_EQ(photo::saturationNote(flat), "");
}

}  // namespace
