#pragma once

#include <vector>

#include "platform/display/Geometry.h"

namespace platform {

// A rectangle of whole pixels: x0 <= x < x1, y0 <= y < y1.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  long area() const { return long(width()) * height(); }
  bool isEmpty() const { return x1 <= x0 || y1 <= y0; }
  bool operator==(const PixelRect&) const = default;
};

// The rectangles to draw again for the areas changed in an image of width x height:
// whole pixels inside the image, overlapping or nearby areas merged, at most a few
// rectangles (the whole image when the damage covers most of it).
std::vector<PixelRect> mergeDamage(const std::vector<Rectangle>& areas, int width, int height);

}  // namespace platform
