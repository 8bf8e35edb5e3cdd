/*
 * Keeps a bitmap's pixels premultiplied in a cairo image surface, and converts them to and from
 * unmultiplied ARGB in getVector, setVector and getPixel32. A source given to drawWhenWanted()
 * waits in pending_. Every access to the pixels first paints it through drawPending(), so it lands
 * before any later read or write. Each change of the pixels, disposal included, takes a fresh
 * stamp from nextChangeStamp(). clip() truncates and clips each rectangle to the bitmap before any
 * row is touched.
 */
#include "platform/render/BitmapData.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObject.h"
#include "platform/render/Painter.h"
#include "platform/render/Pixels.h"
#include "platform/system/Error.h"

namespace platform {

namespace {

constexpr int kMaxSide = 8191;

using pixels::premultiply;
using pixels::unmultiply;

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : width_(width), height_(height), transparent_(transparent) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    throw ArgumentError(2015, "Invalid BitmapData.");
  }
  surface_ = cairo_image_surface_create(transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                        width, height);
  // cairo returns an error surface, not null, on failure. It is destroyed here because a
  // constructor that throws never runs ~BitmapData().
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    throw ArgumentError(2015, "Invalid BitmapData.");
  }
  // An opaque bitmap forces alpha 255 on the fill, so 0x00FF0000 becomes 0xFF0000FF's red
  // equivalent 0xFFFF0000, and RGB24 rows hold full-alpha pixels.
  const uint32_t fill = premultiply(transparent ? fillColor : (fillColor | 0xFF000000u));
  // A new image surface is all zeros: a transparent fill need not touch its pages, which
  // then take no memory until drawn on.
  if (transparent && fill == 0) return;
  uint8_t* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < height; ++y) {
    // Rows start stride bytes apart, which may be more than width * 4.
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    std::fill(row, row + width, fill);
  }
  cairo_surface_mark_dirty(surface_);
}

BitmapData::~BitmapData() {
  dispose();
}

void BitmapData::dispose() {
  // The pending source is dropped unpainted, as there is nothing left to paint into.
  pending_.reset();
  if (surface_) cairo_surface_destroy(surface_);
  surface_ = nullptr;
  width_ = height_ = 0;
  // A fresh stamp lets whatever cached the old pixels see them gone.
  stamp_ = nextChangeStamp();
}

void BitmapData::requireLive() const {
  if (!surface_) throw ArgumentError(2015, "Invalid BitmapData.");
}

// Example: the rect (-5.7, 2.9, 10, 3) on a 4x4 bitmap truncates to x -5 and y 2, giving x0 0, y0
// 2, x1 clamp(5, 0, 4) = 4 and y1 clamp(5, 2, 4) = 4. A negative width gives x1 == x0, an empty
// span.
BitmapData::Span BitmapData::clip(const Rectangle& r) const {
  // Pixel rectangles take whole numbers, as the original runtime truncates them.
  const long x = static_cast<long>(r.x), y = static_cast<long>(r.y);
  const long w = static_cast<long>(r.width), h = static_cast<long>(r.height);
  Span s;
  s.x0 = static_cast<int>(std::clamp<long>(x, 0, width_));
  s.y0 = static_cast<int>(std::clamp<long>(y, 0, height_));
  s.x1 = static_cast<int>(std::clamp<long>(x + std::max(w, 0L), s.x0, width_));
  s.y1 = static_cast<int>(std::clamp<long>(y + std::max(h, 0L), s.y0, height_));
  return s;
}

void BitmapData::draw(const DisplayObject& source) {
  requireLive();
  // The kept source is painted first, so this drawing lands on top of it, in call order.
  if (pending_) drawPending();
  paint(source);
  stamp_ = nextChangeStamp();
}

void BitmapData::paint(const DisplayObject& source) const {
  cairo_t* cr = cairo_create(surface_);
  // Painting under the inverse of the source's concatenated matrix is what puts the source in its
  // own space at the bitmap's origin.
  Painter(cr, source.concatenatedMatrix().inverted()).paint(source, Matrix{}, false);
  cairo_destroy(cr);
  cairo_surface_flush(surface_);
}

void BitmapData::drawWhenWanted(std::shared_ptr<const DisplayObject> source) {
  requireLive();
  // A source already waiting is painted now, so two deferred draws keep their order.
  if (pending_) drawPending();
  pending_ = std::move(source);
  stamp_ = nextChangeStamp();
}

void BitmapData::drawPending() const {
  // pending_ is cleared before painting, so an access made during paint() finds nothing pending
  // and cannot paint the source twice.
  const std::shared_ptr<const DisplayObject> source = std::move(pending_);
  pending_.reset();
  if (surface_ && source) paint(*source);
}

std::vector<uint32_t> BitmapData::getVector(const Rectangle& rect) const {
  requireLive();
  if (pending_) drawPending();
  const Span s = clip(rect);
  std::vector<uint32_t> out;
  out.reserve(static_cast<size_t>(s.x1 - s.x0) * (s.y1 - s.y0));
  // The flush makes pending cairo drawing reach the memory read below.
  cairo_surface_flush(surface_);
  const uint8_t* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = s.y0; y < s.y1; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = s.x0; x < s.x1; ++x) {
      // The top byte of an RGB24 pixel is unused by cairo, so an opaque bitmap reports alpha 0xFF.
      out.push_back(transparent_ ? unmultiply(row[x]) : (row[x] | 0xFF000000u));
    }
  }
  return out;
}

void BitmapData::setVector(const Rectangle& rect, const std::vector<uint32_t>& pixels) {
  requireLive();
  const Span s = clip(rect);
  const size_t needed = static_cast<size_t>(s.x1 - s.x0) * (s.y1 - s.y0);
  // This is checked before anything is written, so a short vector leaves the bitmap untouched.
  // Extra elements are ignored.
  if (pixels.size() < needed) {
    throw RangeError(1125, "The vector array is not large enough to read all the pixel data.");
  }
  // The pending source is painted before the write, so it cannot later cover the written pixels.
  if (pending_) drawPending();
  cairo_surface_flush(surface_);
  uint8_t* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  size_t i = 0;
  for (int y = s.y0; y < s.y1; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = s.x0; x < s.x1; ++x) {
      const uint32_t p = pixels[i++];
      row[x] = transparent_ ? premultiply(p) : (p | 0xFF000000u);
    }
  }
  cairo_surface_mark_dirty(surface_);
  stamp_ = nextChangeStamp();
}

uint32_t BitmapData::getPixel32(int x, int y) const {
  // Unlike getVector, a disposed bitmap gives 0 here rather than an error.
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  if (pending_) drawPending();
  cairo_surface_flush(surface_);
  const uint8_t* data = cairo_image_surface_get_data(surface_);
  const uint32_t p =
      reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(surface_))[x];
  return transparent_ ? unmultiply(p) : (p | 0xFF000000u);
}

}  // namespace platform
