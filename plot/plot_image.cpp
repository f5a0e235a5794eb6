#include "plot/plot_image.hpp"

namespace plot {

QImage plotImage(const Canvas& canvas) {
  return canvas.image()
      .copy(ImageLeft, ImageTop, ImageWidth, ImageHeight)
      .convertToFormat(QImage::Format_RGB32);
}

}  // namespace plot
