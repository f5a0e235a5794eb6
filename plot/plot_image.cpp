#include "plot/plot_image.hpp"

namespace plot {

QImage plotImage(const Canvas& canvas) {
  const int s = canvas.scale();
  return canvas.image()
      .copy(kImageLeft * s, kImageTop * s, kImageWidth * s, kImageHeight * s)
      .convertToFormat(QImage::Format_RGB32);
}

}  // namespace plot
