#pragma once

// A retained drawing surface with the three operations the plot needs, under the
// conventions of the Windows GDI calls the program was designed for. Pixels are
// written by our own code, so the result is exact and the same on every machine.
//
// Coordinates are 32-bit pixel positions; x grows to the right, y downwards.
// Everything outside the image is clipped, at a cost independent of how far off
// the image a figure reaches.
//
//   Canvas c(1042, 690);               -> every pixel transparent (alpha 0)
//   c.Brush.Color = Qt::white; c.Pen.Width = 3;
//   c.Rectangle(80, 120, 720, 520)     -> black columns 79..81 and 718..720,
//                                         black rows 119..121 and 518..520,
//                                         white columns 82..717 x rows 122..517
//   c.Pen.Width = 1;
//   c.MoveToEx(0, 0); c.LineTo(3, 0)   -> black (0,0), (1,0), (2,0); not (3,0)
//   c.MoveToEx(0, 0); c.LineTo(4, 1)   -> (0,0), (1,0), (2,0), (3,1): the exact
//                                         half at x = 2 goes to the smaller y
//   c.MoveToEx(5, -2147483648); c.LineTo(5, 10)
//                                      -> column 5, rows 0..9, drawn in constant time
//
// A canvas for a screen of a higher pixel density has a whole-number scale s:
// its image holds s x s device pixels per pixel above (device pixel ratio s),
// figures are given in the same coordinates, and QPainter on image() works in
// them too. Areas and outlines cover exactly the scaled pixels; a line runs
// through the same points, one pixel of the coordinates wide, but its steps
// between them are those of the device pixels, not of an enlarged picture.
//   Canvas c(1042, 690, 2)             -> image 2084 x 1380, ratio 2
//   c.Rectangle(80, 120, 720, 520)     -> black device columns 158..163, ...
//   c.MoveToEx(0, 0); c.LineTo(2, 1)   -> device blocks of 2 x 2 at (0,0), (1,0),
//                                         (2,1), (3,1): half steps, not whole ones

#include <QColor>
#include <QImage>
#include <cstdint>

namespace plot {

struct TPen {
  // Outline width in pixels; 0 counts as 1. A wide outline is centred on the
  // figure's edge: width w covers w - w/2 - 1 pixels after the edge and w/2
  // before it (3 -> one either side; 2 -> one before).
  int Width = 1;
};

struct TBrush {
  QColor Color = Qt::white;
};

class Canvas {
 public:
  // A transparent image of width x height pixels (premultiplied ARGB), each
  // `scale` x `scale` device pixels; a scale below 1 counts as 1.
  Canvas(int width, int height, int scale = 1);

  int scale() const { return scale_; }

  // The pen colour is always solid opaque black, as the platform's default pen.
  TPen Pen;
  TBrush Brush;

  // Fills the figure of columns left..right-1 and rows top..bottom-1 with the
  // brush, then draws its outline with the pen. Corners given in either order
  // are sorted first; an empty figure draws nothing.
  void Rectangle(int left, int top, int right, int bottom);

  // Sets the pen position without drawing.
  void MoveToEx(int x, int y);

  // Draws from the pen position to (x, y), leaving out (x, y) itself, and makes
  // (x, y) the pen position. Lines are one pixel wide whatever Pen.Width is: the
  // program draws every line with width 1.
  //
  // Along the longer axis every pixel is set; the shorter coordinate is the
  // exact line position rounded to the nearest pixel, an exact half going to the
  // smaller coordinate (upwards or to the left). A line as wide as it is high
  // is x-major. The start pixel is always exact.
  void LineTo(int x, int y);

  // Makes the image width x height pixels (of the coordinates): pixels inside both the old and the
  // new size are kept, new area is transparent, the rest is dropped. When the
  // memory for the new image cannot be had, the old one stays and false is
  // returned.
  //   Canvas c(10, 10); c.resize(12, 8)  -> 12 x 8, columns 10..11 transparent
  bool resize(int width, int height);

  const QImage& image() const { return image_; }
  // For painting annotations (labels, markers) over what the calls above drew.
  QImage& image() { return image_; }

 private:
  // In device pixels.
  void fill(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
            QRgb colour);

  int scale_;
  QImage image_;
  int penX_ = 0;
  int penY_ = 0;
};

}  // namespace plot
