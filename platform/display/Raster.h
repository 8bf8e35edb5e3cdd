#pragma once

#include <cairo.h>

#include <memory>

#include "platform/display/Geometry.h"

namespace platform {

// A picture of some content drawn once at a given scale, to be blitted every frame after.
// Raster pixel (0, 0) lies at (originX, originY) of the content's space multiplied by
// (scaleX, scaleY).
struct Raster {
  Raster(cairo_surface_t* s, double sx, double sy, int ox, int oy)
      : surface(s), scaleX(sx), scaleY(sy), originX(ox), originY(oy) {}
  ~Raster() { cairo_surface_destroy(surface); }
  Raster(const Raster&) = delete;
  Raster& operator=(const Raster&) = delete;

  int width() const { return cairo_image_surface_get_width(surface); }
  int height() const { return cairo_image_surface_get_height(surface); }
  size_t bytes() const;
  // Premultiplied alpha (0..255) of a point of the content's own space; 0 outside.
  int alphaAt(Point local) const;

  cairo_surface_t* surface;
  double scaleX;
  double scaleY;
  int originX;
  int originY;
};

namespace raster {

// Scales snap to steps of about 0.27 %, exact at powers of two, so that nearby scales share
// a raster and a raster near the wanted scale is blitted without resampling.
double quantiseScale(double scale);

// The scales of a transform's two axes.
double axisScaleX(const Matrix& m);
double axisScaleY(const Matrix& m);

// A new transparent image surface; null when the size is unreasonable.
cairo_surface_t* newSurface(int width, int height);

// Whether pattern() places the raster pixel for pixel (perhaps mirrored) under `device`,
// rather than resampling it.
bool pixelForPixel(const Raster& r, const Matrix& device);
// The same for a raster drawn at these scales, before it is made.
bool pixelForPixel(double scaleX, double scaleY, const Matrix& device);

// The raster as a source pattern for a context whose transform is the identity, placed by
// the content's device transform. When that transform is a plain translation at the
// raster's scale (or its mirror) the raster lands on whole pixels and needs no filtering.
// Null when the transform flattens the raster to nothing.
cairo_pattern_t* pattern(const Raster& r, const Matrix& device, bool smooth = true);

// Paints a source pattern with an alpha, and lets go of the pattern.
void paint(cairo_t* cr, cairo_pattern_t* source, double alpha);

}  // namespace raster

}  // namespace platform
