#include "plot/light_colour.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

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

namespace {

// The colours of white light at `points` points, line k's intensity at point i
// being intensityOf(k, i); the exposure looks at the points from firstExposed on.
template <class Intensity>
std::vector<QRgb> mixedColours(std::size_t lineCount, int points, int firstExposed, const Intensity& intensityOf) {
  std::array<Linear, field::kWhiteLightLines> lines{};
  Linear sum{0, 0, 0};
  for (int k = 0; k < field::kWhiteLightLines; ++k) {
    lines[k] = linearLight(field::whiteLightNanometres(k));
    sum.red += lines[k].red;
    sum.green += lines[k].green;
    sum.blue += lines[k].blue;
  }
  // Each channel divided by its sum over the lines: equal intensities mix to grey.
  std::vector<Linear> mixed(static_cast<std::size_t>(points), Linear{0, 0, 0});
  for (int i = 0; i < points; ++i) {
    Linear& m = mixed[static_cast<std::size_t>(i)];
    for (std::size_t k = 0; k < lineCount && k < lines.size(); ++k) {
      const double intensity = intensityOf(k, i);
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
  for (int i = firstExposed; i < points; ++i) {
    const Linear& m = mixed[static_cast<std::size_t>(i)];
    const double strongest = std::max({m.red, m.green, m.blue});
    const double weakest = std::min({m.red, m.green, m.blue});
    brightest = std::max(brightest, strongest);
    if (weakest < kColoured * strongest) brightestColour = std::max(brightestColour, strongest);
  }
  double exposure = brightest > 0 ? 1 / brightest : 1;
  if (brightestColour > 0) exposure = std::min(exposure * kLargestExposure, 1 / brightestColour);
  std::vector<QRgb> colours(static_cast<std::size_t>(points));
  for (int i = 0; i < points; ++i) {
    const Linear& m = mixed[static_cast<std::size_t>(i)];
    // Beyond full brightness the colour is dimmed as a whole: it keeps its hue.
    const double strongest = exposure * std::max({m.red, m.green, m.blue});
    const double scale = strongest > 1 ? exposure / strongest : exposure;
    colours[static_cast<std::size_t>(i)] = qRgb(encoded(scale * m.red), encoded(scale * m.green), encoded(scale * m.blue));
  }
  return colours;
}

}  // namespace

std::array<QRgb, interference::PointCount> whiteLightColours(const field::WhiteLight& light) {
  // The axis point may lie far above the rest: the exposure leaves it out.
  const std::vector<QRgb> mixed = mixedColours(light.intensity.size(), interference::PointCount, 1,
                                               [&light](std::size_t k, int i) { return light.intensity[k][i]; });
  std::array<QRgb, interference::PointCount> colours{};
  std::copy(mixed.begin(), mixed.end(), colours.begin());
  return colours;
}

std::vector<QRgb> arrangementWhiteColours(const field::ArrangementWhiteLight& light) {
  return mixedColours(light.intensity.size(), static_cast<int>(light.total.size()), 0,
                      [&light](std::size_t k, int i) { return light.intensity[k][static_cast<std::size_t>(i)]; });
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
