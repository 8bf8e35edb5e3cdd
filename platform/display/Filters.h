#pragma once

#include <cairo.h>

#include <cstdint>

namespace platform {

// A soft shadow behind what an object draws. Distances and blurs are in stage pixels.
struct DropShadowFilter {
  double distance = 4;
  double angle = 45;  // degrees, clockwise from the x axis
  uint32_t color = 0x000000;
  double alpha = 1;
  double blurX = 4;
  double blurY = 4;
  double strength = 1;
  int quality = 1;  // blur passes

  bool operator==(const DropShadowFilter&) const = default;
};

namespace filters {

// A new surface holding the shadow of `source` with `source` on top. It is larger than the
// source by the blur and the offset: it starts at (originX, originY) of the source's pixel
// space (both 0 or below). Null when the surface cannot be made.
cairo_surface_t* dropShadow(cairo_surface_t* source, const DropShadowFilter& f, int& originX,
                            int& originY);

}  // namespace filters

}  // namespace platform
