/*
 * Builds a drop shadow in software on cairo image surfaces. The source's alpha is copied into a
 * float buffer at the shadow's offset and blurred by repeated row and column box blurs. It is then
 * tinted with the filter's colour and strength and written to a new, larger surface. Finally the
 * source is painted unchanged on top. originX and originY tell the caller where the result sits
 * relative to the source.
 */
#include "platform/display/Filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/display/Raster.h"

namespace platform::filters {

namespace {

// One pass of a box blur of the given radius along rows (step 1) or columns (step w).
void boxBlur(std::vector<float>& v, int w, int h, int radius, bool rows) {
  // A blur below 1 rounds to radius 0 and leaves the values as they are.
  if (radius <= 0) return;
  const int n = rows ? w : h, lines = rows ? h : w;
  const int step = rows ? 1 : w, lineStep = rows ? w : 1;
  std::vector<float> line(n);
  // The window is 2r+1 wide, and pixels past the edge count as zero. With r 1, [0,3,0] becomes
  // [1,1,1].
  const float norm = 1.0f / (2 * radius + 1);
  for (int l = 0; l < lines; ++l) {
    float* base = v.data() + l * lineStep;
    for (int i = 0; i < n; ++i) line[i] = base[i * step];
    float sum = 0;
    // The first window covers -r to r around index 0.
    for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < n) ? line[i] : 0;
    for (int i = 0; i < n; ++i) {
      base[i * step] = sum * norm;
      // The window slides by dropping its oldest value and adding the next. It reads the copied
      // line because base is overwritten as it goes.
      const int out = i - radius, in = i + radius + 1;
      if (out >= 0) sum -= line[out];
      if (in < n) sum += line[in];
    }
  }
}

}  // namespace

cairo_surface_t* dropShadow(cairo_surface_t* source, const DropShadowFilter& f, int& originX,
                            int& originY) {
  const int sw = cairo_image_surface_get_width(source);
  const int sh = cairo_image_surface_get_height(source);
  const double rad = f.angle * std::numbers::pi / 180.0;
  const int dx = static_cast<int>(std::lround(f.distance * std::cos(rad)));
  // With y pointing down, the angle runs clockwise. Distance 4 at 45 degrees gives dx = dy =
  // round(2.83) = 3.
  const int dy = static_cast<int>(std::lround(f.distance * std::sin(rad)));
  const int rx = std::max(0, static_cast<int>(std::lround(f.blurX / 2)));
  const int ry = std::max(0, static_cast<int>(std::lround(f.blurY / 2)));
  const int passes = std::clamp(f.quality, 1, 3);
  // Every pass spreads the blur by another radius. blurX 4 with quality 2 gives rx 2 and px 4.
  const int px = rx * passes, py = ry * passes;
  // The result covers the source and its shifted, blurred shadow.
  const int left = std::min(0, dx - px), top = std::min(0, dy - py);
  const int right = std::max(sw, sw + dx + px), bottom = std::max(sh, sh + dy + py);
  const int w = right - left, h = bottom - top;
  cairo_surface_t* out = raster::newSurface(w, h);
  if (!out) return nullptr;

  // The source's alpha, shifted into place and blurred.
  std::vector<float> a(static_cast<size_t>(w) * h, 0.0f);
  // Flushing lets cairo finish any pending drawing before the raw pixels are read.
  cairo_surface_flush(source);
  const uint8_t* src = cairo_image_surface_get_data(source);
  const int sstride = cairo_image_surface_get_stride(source);
  for (int y = 0; y < sh; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(src + y * sstride);
    float* dst = a.data() + (y + dy - top) * w + (dx - left);
    // In cairo's ARGB32, alpha is the top byte of each 32-bit pixel.
    for (int x = 0; x < sw; ++x) dst[x] = static_cast<float>(row[x] >> 24) / 255.0f;
  }
  for (int p = 0; p < passes; ++p) {
    boxBlur(a, w, h, rx, true);
    boxBlur(a, w, h, ry, false);
  }

  cairo_surface_flush(out);
  uint8_t* data = cairo_image_surface_get_data(out);
  const int stride = cairo_image_surface_get_stride(out);
  // Strength above 1 darkens the shadow, and each pixel is capped at full alpha.
  const float k = static_cast<float>(std::clamp(f.alpha, 0.0, 1.0) * std::max(f.strength, 0.0));
  const float cr = ((f.color >> 16) & 0xFF), cg = ((f.color >> 8) & 0xFF), cb = (f.color & 0xFF);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      const float al = std::min(1.0f, a[y * w + x] * k);
      // Colour channels are premultiplied by alpha, as cairo's ARGB32 stores them.
      const auto c = [al](float v) { return static_cast<uint32_t>(v * al + 0.5f); };
      row[x] =
          (static_cast<uint32_t>(al * 255 + 0.5f) << 24) | (c(cr) << 16) | (c(cg) << 8) | c(cb);
    }
  }
  // Marking the surface dirty tells cairo the raw pixels were written outside it.
  cairo_surface_mark_dirty(out);

  cairo_t* ctx = cairo_create(out);
  // The offset puts the source back over its own pixels. Cairo's default OVER operator lays it on
  // top of the shadow.
  cairo_set_source_surface(ctx, source, -left, -top);
  cairo_paint(ctx);
  cairo_destroy(ctx);
  cairo_surface_flush(out);
  originX = left;
  originY = top;
  return out;
}

}  // namespace platform::filters
