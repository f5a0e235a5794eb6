#include "plot/screen_picture.hpp"

#include <algorithm>
#include <cmath>

namespace plot {

int screenSampleOfColumn(int column, int width) {
  // The column's centre in units of the sampled half, -1 .. 1, to 640 samples.
  const double u = std::abs(2 * (column + 0.5) / width - 1);
  return std::min(interference::PointCount - 1, static_cast<int>(u * interference::SampleCount));
}

QImage screenPicture(const interference::TInterferenceCurve& curve, int width, int height) {
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  auto* first = reinterpret_cast<QRgb*>(image.scanLine(0));
  for (int c = 0; c < image.width(); ++c) {
    const double relative = curve.Amplitude[screenSampleOfColumn(c, image.width())] / curve.GraphHeight;
    const double intensity = std::clamp(relative * relative, 0.0, 1.0);
    const int grey = static_cast<int>(std::lround(255 * intensity));
    first[c] = qRgb(grey, grey, grey);
  }
  for (int r = 1; r < image.height(); ++r) {
    std::copy_n(first, image.width(), reinterpret_cast<QRgb*>(image.scanLine(r)));
  }
  return image;
}

int arrangementPointOfColumn(int column, int width, int points) {
  if (width < 2 || points < 2) return 0;
  // The column's centre, 0 .. 1 over the width.
  const double u = (column + 0.5) / width;
  return std::clamp(static_cast<int>(u * points), 0, points - 1);
}

QImage arrangementScreenPicture(const interference::ArrangementCurve& curve, int width, int height,
                                const std::optional<QColor>& light) {
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  const QColor colour = light.value_or(QColor(255, 255, 255));
  const int points = static_cast<int>(curve.Intensity.size());
  auto* first = reinterpret_cast<QRgb*>(image.scanLine(0));
  for (int c = 0; c < image.width(); ++c) {
    const double intensity =
        points > 0 ? std::clamp(curve.Intensity[static_cast<std::size_t>(arrangementPointOfColumn(c, image.width(), points))],
                                0.0, 1.0)
                   : 0.0;
    const auto channel = [intensity](int full) { return static_cast<int>(std::lround(full * intensity)); };
    first[c] = qRgb(channel(colour.red()), channel(colour.green()), channel(colour.blue()));
  }
  for (int r = 1; r < image.height(); ++r) {
    std::copy_n(first, image.width(), reinterpret_cast<QRgb*>(image.scanLine(r)));
  }
  return image;
}

QImage arrangementWhitePicture(const std::vector<QRgb>& colours, int width, int height) {
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  const int points = static_cast<int>(colours.size());
  auto* first = reinterpret_cast<QRgb*>(image.scanLine(0));
  for (int c = 0; c < image.width(); ++c) {
    first[c] = points > 0 ? colours[static_cast<std::size_t>(arrangementPointOfColumn(c, image.width(), points))]
                          : qRgb(0, 0, 0);
  }
  for (int r = 1; r < image.height(); ++r) {
    std::copy_n(first, image.width(), reinterpret_cast<QRgb*>(image.scanLine(r)));
  }
  return image;
}

}  // namespace plot
