/*
 * Reads pixels from a Raster and supplies the helpers that make, measure and blit rasters.
 * pixelForPixel decides whether pattern() can place a raster on whole pixels or must resample it
 * through an inverted matrix. paint() draws the returned pattern and releases it.
 */
#include "platform/display/Raster.h"

#include <cmath>

namespace platform {

size_t Raster::bytes() const {
  // The stride may exceed four bytes per pixel, so rows are counted at the stride.
  return static_cast<size_t>(cairo_image_surface_get_stride(surface)) * height();
}

int Raster::alphaAt(Point local) const {
  // Scaled, floored, then shifted by the origin: x 10.6 at scale 2 with originX 5 gives pixel 16.
  const int px = static_cast<int>(std::floor(local.x * scaleX)) - originX;
  const int py = static_cast<int>(std::floor(local.y * scaleY)) - originY;
  if (px < 0 || py < 0 || px >= width() || py >= height()) return 0;
  // Flushing makes drawing still pending on the surface visible in the data read below.
  cairo_surface_flush(surface);
  const unsigned char* row =
      cairo_image_surface_get_data(surface) + py * cairo_image_surface_get_stride(surface);
  // ARGB32 keeps alpha in the top byte of each pixel.
  return reinterpret_cast<const uint32_t*>(row)[px] >> 24;
}

namespace raster {

namespace {

constexpr double kStepsPerOctave = 256;
// Half a step: a raster within it of the wanted scale is blitted as it is, which is off
// by at most 1.4 pixels across a 1024-pixel picture.
const double kScaleTolerance = (std::exp2(1 / kStepsPerOctave) - 1) / 2 + 1e-9;

}  // namespace

double quantiseScale(double scale) {
  if (!(scale > 0) || !std::isfinite(scale)) return 0;
  // Rounds to the nearest 1/256 of an octave: scale 2 has log2 1, which is 256 steps, and comes
  // back as exactly 2.
  return std::exp2(std::round(std::log2(scale) * kStepsPerOctave) / kStepsPerOctave);
}

double axisScaleX(const Matrix& m) {
  return std::hypot(m.a, m.b);
}
double axisScaleY(const Matrix& m) {
  return std::hypot(m.c, m.d);
}

cairo_surface_t* newSurface(int width, int height) {
  constexpr int kMaxSide = 8192;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // cairo reports failure through the surface status, not a null surface.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return s;
}

bool pixelForPixel(const Raster& r, const Matrix& device) {
  return pixelForPixel(r.scaleX, r.scaleY, device);
}

bool pixelForPixel(double scaleX, double scaleY, const Matrix& device) {
  // These are the device scales over the raster scales. Raster scale 2 under device a 2.001 gives
  // 1.0005, within the tolerance of about 0.00136.
  const double ra = device.a / scaleX, rb = device.b / scaleX;
  const double rc = device.c / scaleY, rd = device.d / scaleY;
  const double tol = kScaleTolerance;
  return std::abs(std::abs(ra) - 1) < tol && std::abs(std::abs(rd) - 1) < tol &&
         std::abs(rb) < tol && std::abs(rc) < tol;
}

cairo_pattern_t* pattern(const Raster& r, const Matrix& device, bool smooth) {
  // From the raster's scaled space to the device.
  const double ra = device.a / r.scaleX, rb = device.b / r.scaleX;
  const double rc = device.c / r.scaleY, rd = device.d / r.scaleY;
  cairo_pattern_t* p = cairo_pattern_create_for_surface(r.surface);
  cairo_matrix_t m;
  if (pixelForPixel(r, device)) {
    // Unscaled, perhaps mirrored: pixel for pixel, the origin on a whole pixel.
    const double sa = ra < 0 ? -1 : 1, sd = rd < 0 ? -1 : 1;
    // With tx 10.4 and originX 3, device x 13 maps to pixel 13 - 10 - 3 = 0.
    cairo_matrix_init(&m, sa, 0, 0, sd, -sa * std::round(device.tx) - r.originX,
                      -sd * std::round(device.ty) - r.originY);
    cairo_pattern_set_filter(p, CAIRO_FILTER_NEAREST);
  } else {
    // Pattern space is raster pixels: device = R * (pixel + origin).
    cairo_matrix_init(&m, ra, rb, rc, rd, device.tx, device.ty);
    cairo_matrix_translate(&m, r.originX, r.originY);
    // Pattern matrices map user space to pattern space, hence the inverse. A singular transform
    // cannot be inverted.
    if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) {
      cairo_pattern_destroy(p);
      return nullptr;
    }
    cairo_pattern_set_filter(p, smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  }
  cairo_pattern_set_matrix(p, &m);
  return p;
}

void paint(cairo_t* cr, cairo_pattern_t* source, double alpha) {
  cairo_set_source(cr, source);
  if (alpha >= 1) {
    cairo_paint(cr);
  } else {
    cairo_paint_with_alpha(cr, alpha);
  }
  // The context holds its own reference, so the pattern lives on while it is the source.
  cairo_pattern_destroy(source);
}

}  // namespace raster

}  // namespace platform
