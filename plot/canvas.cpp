#include "plot/canvas.hpp"

#include <algorithm>

namespace plot {

namespace {

using Wide = __int128;

constexpr QRgb kPenColour = 0xFF000000u;

// Floor and ceiling of a / b for b > 0.
Wide floorDiv(Wide a, Wide b) {
  const Wide q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

Wide ceilDiv(Wide a, Wide b) {
  const Wide q = a / b;
  return (a % b != 0 && a > 0) ? q + 1 : q;
}

// A line of pixels t = 0 .. length - 1 whose offset across the major axis is
// m(t) = round(t * slope / length), exact halves rounded down, computed as
// ceil((2 * t * slope - length) / (2 * length)).
struct MinorOffset {
  std::int64_t slope;
  std::int64_t length;  // > 0, and |slope| <= length

  Wide at(Wide t) const { return ceilDiv(2 * t * slope - length, 2 * Wide{length}); }

  // Narrows [first, last] to the t whose offset lies in [low, high]. Solving the
  // two inequalities in closed form keeps the cost independent of how far the
  // line reaches beyond the image.
  void restrict(Wide low, Wide high, Wide& first, Wide& last) const {
    if (slope == 0) {
      if (low > 0 || high < 0) last = first - 1;
      return;
    }
    if (slope > 0) {
      const Wide twiceSlope = 2 * Wide{slope};
      first = std::max(first, floorDiv((2 * low - 1) * length, twiceSlope) + 1);
      last = std::min(last, floorDiv((2 * high + 1) * length, twiceSlope));
    } else {
      const Wide twiceDrop = -2 * Wide{slope};
      first = std::max(first, ceilDiv(-(2 * high + 1) * length, twiceDrop));
      last = std::min(last, ceilDiv((1 - 2 * low) * length, twiceDrop) - 1);
    }
  }
};

}  // namespace

Canvas::Canvas(int width, int height, int scale)
    : scale_(std::max(scale, 1)),
      image_(std::max(width, 0) * scale_, std::max(height, 0) * scale_, QImage::Format_ARGB32_Premultiplied) {
  image_.setDevicePixelRatio(scale_);
  image_.fill(Qt::transparent);
}

void Canvas::fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                  QRgb colour) {
  left = std::max<std::int64_t>(left, 0);
  top = std::max<std::int64_t>(top, 0);
  right = std::min<std::int64_t>(right, image_.width());
  bottom = std::min<std::int64_t>(bottom, image_.height());
  for (std::int64_t y = top; y < bottom; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(y)));
    std::fill(row + left, row + std::max(left, right), colour);
  }
}

void Canvas::Rectangle(int left, int top, int right, int bottom) {
  const std::int64_t l = std::min(left, right);
  const std::int64_t r = std::max(left, right);
  const std::int64_t t = std::min(top, bottom);
  const std::int64_t b = std::max(top, bottom);
  if (l == r || t == b) return;

  const std::int64_t s = scale_;
  fill(l * s, t * s, r * s, b * s, qPremultiply(Brush.Color.rgba()));

  const std::int64_t width = std::max(Pen.Width, 1);
  const std::int64_t before = width / 2;
  const std::int64_t after = width - before - 1;
  const auto band = [&](std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    fill((x0 - before) * s, (y0 - before) * s, (x1 + after + 1) * s, (y1 + after + 1) * s, kPenColour);
  };
  band(l, t, r - 1, t);
  band(l, b - 1, r - 1, b - 1);
  band(l, t, l, b - 1);
  band(r - 1, t, r - 1, b - 1);
}

void Canvas::MoveToEx(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void Canvas::LineTo(int x, int y) {
  // The line between the scaled points, in device pixels; each of its pixels
  // is the top left of a block one pixel of the coordinates wide.
  const std::int64_t s = scale_;
  const std::int64_t x0 = penX_ * s;
  const std::int64_t y0 = penY_ * s;
  penX_ = x;
  penY_ = y;
  const std::int64_t dx = x * s - x0;
  const std::int64_t dy = y * s - y0;
  if (dx == 0 && dy == 0) return;

  const bool xMajor = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
  const std::int64_t majorStart = xMajor ? x0 : y0;
  const std::int64_t minorStart = xMajor ? y0 : x0;
  const std::int64_t majorDelta = xMajor ? dx : dy;
  const std::int64_t majorStep = majorDelta < 0 ? -1 : 1;
  const std::int64_t majorSize = xMajor ? image_.width() : image_.height();
  const std::int64_t minorSize = xMajor ? image_.height() : image_.width();
  const MinorOffset offset{xMajor ? dy : dx, majorDelta * majorStep};

  // The end pixel (t == length) is left out.
  Wide first = 0;
  Wide last = offset.length - 1;
  if (majorStep > 0) {
    first = std::max<Wide>(first, -majorStart);
    last = std::min<Wide>(last, majorSize - 1 - majorStart);
  } else {
    first = std::max<Wide>(first, majorStart - (majorSize - 1));
    last = std::min<Wide>(last, majorStart);
  }
  offset.restrict(-minorStart, minorSize - 1 - minorStart, first, last);
  if (first > last) return;

  // Integer stepping from the first visible pixel: minor * 2L - n == rest with
  // 0 <= rest < 2L, where n = 2 t slope - L grows by 2 slope per step.
  const std::int64_t twiceLength = 2 * offset.length;
  std::int64_t minor = static_cast<std::int64_t>(offset.at(first));
  std::int64_t rest = static_cast<std::int64_t>(
      Wide{minor} * twiceLength - (2 * first * offset.slope - offset.length));
  std::int64_t major = majorStart + majorStep * static_cast<std::int64_t>(first);
  for (Wide t = first; t <= last; ++t) {
    const std::int64_t px = xMajor ? major : minorStart + minor;
    const std::int64_t py = xMajor ? minorStart + minor : major;
    if (s == 1) {
      reinterpret_cast<QRgb*>(image_.scanLine(static_cast<int>(py)))[px] = kPenColour;
    } else {
      fill(px, py, px + s, py + s, kPenColour);
    }
    major += majorStep;
    rest -= 2 * offset.slope;
    if (rest < 0) {
      ++minor;
      rest += twiceLength;
    } else if (rest >= twiceLength) {
      --minor;
      rest -= twiceLength;
    }
  }
}

bool Canvas::resize(int width, int height) {
  width *= scale_;
  height *= scale_;
  if (width == image_.width() && height == image_.height()) return true;
  QImage resized = image_.copy(0, 0, width, height);
  if (resized.isNull()) return false;
  resized.setDevicePixelRatio(scale_);
  image_ = std::move(resized);
  return true;
}

}  // namespace plot
