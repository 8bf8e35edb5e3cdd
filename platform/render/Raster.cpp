/*
 * Rasters keep an object's picture as a cairo ARGB32 image in a space scaled by scaleX and scaleY,
 * with pixel (0,0) at originX, originY. The helpers pick scales from a transform, make
 * size-bounded images and paint a raster under a device transform, copying pixels one for one when
 * that transform is a whole-pixel shift.
 */
#include "platform/render/Raster.h"

#include <cmath>

namespace platform {

size_t Raster::bytes() const {
  return static_cast<size_t>(cairo_image_surface_get_stride(surface)) * height();
}

int Raster::alphaAt(Point local) const {
  // A local.x of 10.4 at scaleX 2 floors to 20, and with originX 5 that is column 15. Points off
  // the image read as transparent.
  const int px = static_cast<int>(std::floor(local.x * scaleX)) - originX;
  const int py = static_cast<int>(std::floor(local.y * scaleY)) - originY;
  if (px < 0 || py < 0 || px >= width() || py >= height()) return 0;
  cairo_surface_flush(surface);
  const unsigned char* row =
      cairo_image_surface_get_data(surface) + py * cairo_image_surface_get_stride(surface);
  return reinterpret_cast<const uint32_t*>(row)[px] >> 24;
}

namespace raster {

// Snaps scales to steps of 1/48 of a doubling so that near scales share a raster. For 1.01, log2
// is 0.0144, which times 48 rounds to 1, giving 2^(1/48) ≈ 1.0145; a scale of 1 stays 1. Zero,
// negative, NaN and infinite scales give 0.
double quantiseScale(double scale) {
  if (!(scale > 0) || !std::isfinite(scale)) return 0;
  constexpr double steps = 48;
  return std::exp2(std::round(std::log2(scale) * steps) / steps);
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
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return s;
}

void blit(cairo_t* cr, const Raster& r, const Matrix& device, double alpha, bool smooth) {
  // From the raster's scaled space to the device.
  const double ra = device.a / r.scaleX, rb = device.b / r.scaleX;
  const double rc = device.c / r.scaleY, rd = device.d / r.scaleY;
  constexpr double eps = 1e-6;
  cairo_save(cr);
  // Only a whole-pixel shift: the raster is drawn at rounded device offsets with nearest
  // filtering, so its pixels land one for one.
  if (std::abs(ra - 1) < eps && std::abs(rd - 1) < eps && std::abs(rb) < eps &&
      std::abs(rc) < eps) {
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, r.surface, std::round(device.tx) + r.originX,
                             std::round(device.ty) + r.originY);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  } else {
    cairo_matrix_t m;
    cairo_matrix_init(&m, ra, rb, rc, rd, device.tx, device.ty);
    cairo_set_matrix(cr, &m);
    cairo_set_source_surface(cr, r.surface, r.originX, r.originY);
    cairo_pattern_set_filter(cairo_get_source(cr),
                             smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  }
  if (alpha >= 1) {
    cairo_paint(cr);
  } else {
    cairo_paint_with_alpha(cr, alpha);
  }
  cairo_restore(cr);
}

}  // namespace raster

}  // namespace platform
