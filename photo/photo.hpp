#pragma once

// The profile of a photo of the pattern on a wall or a screen: along a line
// drawn across the fringes, the mean over a band of pixels to either side, in
// linear light, with the scale from two points of known distance (a ruler in
// the photo). No widgets: a QImage in, numbers out.
//
// The line is sampled once per pixel of its length, at the points
//   from + k * (to - from) / n,  k = 0 .. n,  n = round(|to - from|),
// each with the pixels at whole-pixel steps across the line, up to half the
// band's width to either side (the nearest pixel each). A pixel's value is
// the luminance of its colour in linear light: each sRGB channel decoded
// (IEC 61966-2-1), then 0.2126 R + 0.7152 G + 0.0722 B, 0 to 1. A pixel with
// a channel at 255 is saturated: its light is more than the camera recorded.
// A sample with a saturated pixel in its band is "übersteuert" and left out
// of what is fitted. The position of sample k is its distance from the line's
// middle, signed along the line, in the length unit of the scale.
//
//   srgbToLinear(0) -> 0, srgbToLinear(255) -> 1, srgbToLinear(10) -> 0.0030353
//   a horizontal line of 600 pixels, 20 pixels per mm by the ruler
//                                 -> 601 samples at -15 ... 15 (mm), 0.05 apart
//   a sample whose band has a pixel of (255, 40, 0)
//                                 -> saturated, not among fittedPoints()
//   a line shorter than 2 pixels, a ruler of length 0, a line off the picture
//                                 -> EPhoto with a German message

#include <QImage>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace photo {

struct PixelPoint {
  double x = 0;  // in pixels from the left edge
  double y = 0;  // in pixels from the top edge
};

struct ProfileLine {
  PixelPoint from;
  PixelPoint to;
  int band = 5;  // pixels across the line that are averaged, at least 1
};

// Two points of the photo `distance` apart in the length unit.
struct Ruler {
  PixelPoint a;
  PixelPoint b;
  double distance = 0;
};

struct PhotoProfile {
  std::vector<double> position;    // from the line's middle, in the length unit
  std::vector<double> intensity;   // mean linear light of the band's pixels
  std::vector<bool> saturated;     // "übersteuert"
  int saturatedCount = 0;

  // The samples to fit: those not saturated.
  std::pair<std::vector<double>, std::vector<double>> fittedPoints() const;
};

class EPhoto : public std::exception {
 public:
  explicit EPhoto(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

double srgbToLinear(int value);

PhotoProfile extractProfile(const QImage& image, const ProfileLine& line, const Ruler& ruler);

// "12 von 601 Punkten übersteuert, nicht angepasst", or "" without any.
std::string saturationNote(const PhotoProfile& profile);

}  // namespace photo
