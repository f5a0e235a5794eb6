#include "plot/plot_image.hpp"

#include <QBuffer>

namespace plot {

QImage plotImage(const Canvas& canvas) {
  const int s = canvas.scale();
  return canvas.image()
      .copy(kImageLeft * s, kImageTop * s, kImageWidth * s, kImageHeight * s)
      .convertToFormat(QImage::Format_RGB32);
}

QByteArray pngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace plot
