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

}  // namespace

std::optional<QColor> wavelengthColour(double nm) {
  if (!(nm >= kVisibleFrom && nm <= kVisibleTo)) return std::nullopt;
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
  const auto channel = [factor](double c) {
    return static_cast<int>(std::lround(255 * std::pow(std::clamp(c * factor, 0.0, 1.0), kGamma)));
  };
  return QColor(channel(red), channel(green), channel(blue));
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
