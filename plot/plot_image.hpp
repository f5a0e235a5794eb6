#pragma once

#include <QByteArray>
#include <QImage>

#include "plot/canvas.hpp"

namespace plot {

// The region that holds the plot rectangle with its 3-pixel outline: columns
// 79..720 and rows 119..520 of the canvas, 642 x 402 pixels.
inline constexpr int kImageLeft = 79;
inline constexpr int kImageTop = 119;
inline constexpr int kImageWidth = 642;
inline constexpr int kImageHeight = 402;

// The plot as the window shows it, as an opaque image for the clipboard, a PNG
// file or a printer. A curve leaving the rectangle (point 0 of a height beyond
// 400) is cut at the region's edge.
QImage plotImage(const Canvas& canvas);

// The image as the bytes of a PNG file, for files::saveBytes.
QByteArray pngBytes(const QImage& image);

}  // namespace plot
