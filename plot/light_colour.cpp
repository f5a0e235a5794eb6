#include "plot/light_colour.hpp"

#include <algorithm>
#include <cmath>

#include "plot/screen_picture.hpp"

namespace plot {

namespace {

// Straight pieces between the hues: (start nm, red, green, blue) at the start,
// reaching the next entry's colour at its start.
struct Hue {
  double from;
  double red, green, blue;
};
constexpr Hue kHues[] = {
    {380, 1, 0, 1}, {440, 0, 0, 1}, {490, 0, 1, 1}, {510, 0, 1, 0}, {580, 1, 1, 0}, {645, 1, 0, 0}, {780, 1, 0, 0},
};
constexpr double kGamma = 0.8;

// White light: a point is coloured when its weakest channel is below this
// share of its strongest, and coloured points are brightened at most this much.
constexpr double kColoured = 0.5;
constexpr double kLargestExposure = 8;

// The colour of monochromatic light before the gamma: each channel 0 .. 1.
struct Linear {
  double red, green, blue;
};

Linear linearLight(double nm) {
  std::size_t i = 0;
  while (i + 2 < std::size(kHues) && nm >= kHues[i + 1].from) ++i;
  const Hue& a = kHues[i];
  const Hue& b = kHues[i + 1];
  const double t = (nm - a.from) / (b.from - a.from);
  // Violet fades from its blue-red mixture towards pure blue with falling red.
  const double red = a.red + (b.red - a.red) * t;
  const double green = a.green + (b.green - a.green) * t;
  const double blue = a.blue + (b.blue - a.blue) * t;
  double factor = 1;
  if (nm < 420) factor = 0.3 + 0.7 * (nm - 380) / 40;
  if (nm > 700) factor = 0.3 + 0.7 * (780 - nm) / 80;
  return {red * factor, green * factor, blue * factor};
}

int encoded(double channel) { return static_cast<int>(std::lround(255 * std::pow(std::clamp(channel, 0.0, 1.0), kGamma))); }

}  // namespace

std::optional<QColor> wavelengthColour(double nm) {
  if (!(nm >= kVisibleFrom && nm <= kVisibleTo)) return std::nullopt;
  const Linear light = linearLight(nm);
  return QColor(encoded(light.red), encoded(light.green), encoded(light.blue));
}

std::array<QRgb, interference::PointCount> whiteLightColours(const field::WhiteLight& light) {
  std::array<Linear, field::kWhiteLightLines> lines{};
  Linear sum{0, 0, 0};
  for (int k = 0; k < field::kWhiteLightLines; ++k) {
    lines[k] = linearLight(field::whiteLightNanometres(k));
    sum.red += lines[k].red;
    sum.green += lines[k].green;
    sum.blue += lines[k].blue;
  }
  // Each channel divided by its sum over the lines: equal intensities mix to grey.
  std::array<Linear, interference::PointCount> mixed{};
  for (int i = 0; i < interference::PointCount; ++i) {
    Linear& m = mixed[i];
    for (std::size_t k = 0; k < light.intensity.size() && k < lines.size(); ++k) {
      const double intensity = light.intensity[k][i];
      m.red += intensity * lines[k].red / sum.red;
      m.green += intensity * lines[k].green / sum.green;
      m.blue += intensity * lines[k].blue / sum.blue;
    }
  }
  // The exposure: the brightest point beside the axis, and the brightest
  // coloured one, at full brightness, the latter at most kLargestExposure
  // times brighter than the former.
  double brightest = 0;
  double brightestColour = 0;
  for (int i = 1; i < interference::PointCount; ++i) {
    const Linear& m = mixed[i];
    const double strongest = std::max({m.red, m.green, m.blue});
    const double weakest = std::min({m.red, m.green, m.blue});
    brightest = std::max(brightest, strongest);
    if (weakest < kColoured * strongest) brightestColour = std::max(brightestColour, strongest);
  }
  double exposure = brightest > 0 ? 1 / brightest : 1;
  if (brightestColour > 0) exposure = std::min(exposure * kLargestExposure, 1 / brightestColour);
  std::array<QRgb, interference::PointCount> colours{};
  for (int i = 0; i < interference::PointCount; ++i) {
    const Linear& m = mixed[i];
    // Beyond full brightness the colour is dimmed as a whole: it keeps its hue.
    const double strongest = exposure * std::max({m.red, m.green, m.blue});
    const double scale = strongest > 1 ? exposure / strongest : exposure;
    colours[i] = qRgb(encoded(scale * m.red), encoded(scale * m.green), encoded(scale * m.blue));
  }
  return colours;
}

QImage whiteScreenPicture(const field::WhiteLight& light, int width, int height) {
  const std::array<QRgb, interference::PointCount> colours = whiteLightColours(light);
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  auto* first = reinterpret_cast<QRgb*>(image.scanLine(0));
  for (int c = 0; c < image.width(); ++c) first[c] = colours[screenSampleOfColumn(c, image.width())];
  for (int r = 1; r < image.height(); ++r) {
    std::copy_n(first, image.width(), reinterpret_cast<QRgb*>(image.scanLine(r)));
  }
  return image;
}

QImage tintedScreenPicture(const interference::TInterferenceCurve& curve, int width, int height, QColor light) {
  QImage image = screenPicture(curve, width, height);
  for (int r = 0; r < image.height(); ++r) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(r));
    for (int c = 0; c < image.width(); ++c) {
      const int grey = qRed(line[c]);
      line[c] = qRgb(light.red() * grey / 255, light.green() * grey / 255, light.blue() * grey / 255);
    }
  }
  return image;
}

}  // namespace plot
