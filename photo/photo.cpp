#include "photo/photo.hpp"

#include <QColor>
#include <array>
#include <cmath>

namespace photo {

namespace {

const std::array<double, 256>& decodingTable() {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> values{};
    for (int i = 0; i < 256; ++i) {
      const double c = i / 255.0;
      values[static_cast<std::size_t>(i)] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return values;
  }();
  return table;
}

bool inside(const QImage& image, PixelPoint p) {
  return p.x >= 0 && p.y >= 0 && p.x <= image.width() && p.y <= image.height();
}

}  // namespace

double srgbToLinear(int value) { return decodingTable()[static_cast<std::size_t>(value & 0xFF)]; }

PhotoProfile extractProfile(const QImage& image, const ProfileLine& line, const Ruler& ruler) {
  if (image.isNull()) throw EPhoto("Das Bild ist leer.");
  const double dx = line.to.x - line.from.x;
  const double dy = line.to.y - line.from.y;
  const double length = std::hypot(dx, dy);
  if (!(length >= 2)) throw EPhoto("Die Linie über die Streifen muss mindestens 2 Pixel lang sein.");
  if (!inside(image, line.from) || !inside(image, line.to)) throw EPhoto("Die Linie liegt nicht ganz im Bild.");
  const double rulerPixels = std::hypot(ruler.b.x - ruler.a.x, ruler.b.y - ruler.a.y);
  if (!(rulerPixels > 0) || !(ruler.distance > 0) || !std::isfinite(ruler.distance)) {
    throw EPhoto("Für den Maßstab braucht es zwei verschiedene Punkte und ihren Abstand größer als 0.");
  }
  if (line.band < 1) throw EPhoto("Das Band über der Linie muss mindestens 1 Pixel breit sein.");
  const double unitsPerPixel = ruler.distance / rulerPixels;

  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const int n = static_cast<int>(std::lround(length));
  // Across the line: the unit normal.
  const double nx = -dy / length;
  const double ny = dx / length;
  const int half = (line.band - 1) / 2;
  const int extra = (line.band - 1) % 2;  // an even band takes one more pixel on one side
  PhotoProfile profile;
  for (int k = 0; k <= n; ++k) {
    const double t = static_cast<double>(k) / n;
    const double cx = line.from.x + t * dx;
    const double cy = line.from.y + t * dy;
    double sum = 0;
    int count = 0;
    bool saturated = false;
    for (int j = -half; j <= half + extra; ++j) {
      const int px = static_cast<int>(std::floor(cx + j * nx));
      const int py = static_cast<int>(std::floor(cy + j * ny));
      if (px < 0 || py < 0 || px >= rgb.width() || py >= rgb.height()) continue;
      const QRgb pixel = rgb.pixel(px, py);
      const int r = qRed(pixel);
      const int g = qGreen(pixel);
      const int b = qBlue(pixel);
      if (r == 255 || g == 255 || b == 255) saturated = true;
      sum += 0.2126 * srgbToLinear(r) + 0.7152 * srgbToLinear(g) + 0.0722 * srgbToLinear(b);
      ++count;
    }
    if (count == 0) continue;
    profile.position.push_back((k - n / 2.0) * (length / n) * unitsPerPixel);
    profile.intensity.push_back(sum / count);
    profile.saturated.push_back(saturated);
    if (saturated) ++profile.saturatedCount;
  }
  return profile;
}

std::pair<std::vector<double>, std::vector<double>> PhotoProfile::fittedPoints() const {
  std::pair<std::vector<double>, std::vector<double>> points;
  for (std::size_t i = 0; i < position.size(); ++i) {
    if (saturated[i]) continue;
    points.first.push_back(position[i]);
    points.second.push_back(intensity[i]);
  }
  return points;
}

std::string saturationNote(const PhotoProfile& profile) {
  if (profile.saturatedCount == 0) return "";
  return std::to_string(profile.saturatedCount) + " von " + std::to_string(profile.position.size()) +
         " Punkten übersteuert, nicht angepasst";
}

}  // namespace photo
