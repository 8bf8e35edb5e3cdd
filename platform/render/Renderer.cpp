/*
 * Keeps an ARGB32 image of the stage and redraws only what changed. render() first compares the
 * change stamp, then a fresh SceneSnapshot, against the record of what the image shows. The
 * differences become pixel rectangles, grown around resampled pictures; each is cleared to the
 * background unless an opaque picture covers it, then painted under a clip. Emptying shown_ makes
 * the next render() draw everything.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/PaintRules.h"
#include "platform/render/Painter.h"
#include "platform/render/Pixels.h"
#include "platform/render/PngFile.h"

namespace platform {

Renderer::Renderer(int width, int height) {
  resize(width, height);
}

Renderer::~Renderer() {
  // surface_ is either own_ or a wrapper of the caller's pixels; destroying only a distinct
  // wrapper keeps own_ from being destroyed twice.
  if (surface_ != own_) cairo_surface_destroy(surface_);
  if (own_) cairo_surface_destroy(own_);
}

void Renderer::resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (own_ && width == width_ && height == height_) return;
  // A new size drops a caller's target too: surface_ returns to the new own image, and the emptied
  // record makes the next render() draw all of it.
  if (surface_ != own_) cairo_surface_destroy(surface_);
  if (own_) cairo_surface_destroy(own_);
  own_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  surface_ = own_;
  width_ = width;
  height_ = height;
  shown_.reset();
}

void Renderer::setTarget(uint8_t* pixels, int stride) {
  if (surface_ != own_) cairo_surface_destroy(surface_);
  // The wrapper takes the current size. For a stride it cannot use, cairo returns an error
  // surface, which the check below replaces.
  surface_ = pixels ? cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width_,
                                                          height_, stride)
                    : own_;
  if (surface_ != own_ && cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    // A stride cairo cannot draw with: the own image, copied from as before.
    cairo_surface_destroy(surface_);
    surface_ = own_;
  }
  shown_.reset();
}

const uint8_t* Renderer::target() const {
  return surface_ == own_ ? nullptr : pixels();
}

bool Renderer::render(DisplayObject& root) {
  // Taken before the record: a change made while it is taken (a text field laid out
  // anew moves itself) is seen by the next frame.
  const uint64_t stamp = lastChangeStamp();
  // With the same stamp and the same root, nothing drawn can have changed, so damage() and
  // cleared() report nothing and no record is taken.
  if (shown_ && stamp == recorded_ && &root == recordedRoot_) {
    damage_.clear();
    cleared_.clear();
    return false;
  }
  recorded_ = stamp;
  recordedRoot_ = &root;
  next_.retake(root);
  if (shown_ && *shown_ == next_) {
    damage_.clear();
    cleared_.clear();
    return false;
  }
  prepareRasters(root, root.concatenatedMatrix(), {0, 0, double(width_), double(height_)});
  // With no record of what is shown (first frame, resize, new target, redraw()), the whole image
  // is drawn, and the moved-from next_ is emptied for reuse.
  if (!shown_) {
    redraw(root);
    shown_ = std::move(next_);
    next_ = SceneSnapshot();
    return true;
  }
  const auto keepsDrawing = [this](const DisplayObject& o, const Graphics& g, const Matrix& m) {
    return graphics_.keepsRaster(o, g, m);
  };
  // Object damage is merged into pixel rectangles inside the image, then grown so that each
  // resampled picture it touches is drawn whole.
  damage_ = next_.wholeResampled(
      mergeDamage(SceneSnapshot::damage(*shown_, next_, keepsDrawing), width_, height_), width_,
      height_);
  cleared_.clear();
  for (const PixelRect& r : damage_) {
    if (!coveredOpaquely(next_, r)) cleared_.push_back(r);
  }
  // A change that reaches no pixel (an empty container moved) draws nothing.
  if (!damage_.empty()) draw(surface_, root, damage_, cleared_);
  // The record just shown becomes the room for the next one.
  std::swap(*shown_, next_);
  return !damage_.empty();
}

bool Renderer::showsNow(const DisplayObject& root) const {
  return shown_ && *shown_ == SceneSnapshot::take(root);
}

void Renderer::redraw(DisplayObject& root) {
  shown_.reset();
  damage_ = {PixelRect{0, 0, width_, height_}};
  cleared_ = damage_;
  draw(surface_, root, {});
}

void Renderer::redrawInto(cairo_surface_t* target, DisplayObject& root) {
  draw(target, root, {});
}

void Renderer::draw(cairo_surface_t* target, DisplayObject& root,
                    const std::vector<PixelRect>& rects, const std::vector<PixelRect>& clear) {
  const std::vector<PixelRect> wholeImage{{0, 0, width_, height_}};
  // Empty rects means the whole image is both drawn and cleared.
  const std::vector<PixelRect>& drawn = rects.empty() ? wholeImage : rects;
  const std::vector<PixelRect>& cleared = rects.empty() ? wholeImage : clear;
  const auto clipTo = [](cairo_t* cr, const std::vector<PixelRect>& to) {
    for (const PixelRect& r : to) cairo_rectangle(cr, r.x0, r.y0, r.width(), r.height());
    cairo_clip(cr);
  };
  cairo_t* cr = cairo_create(target);
  if (!cleared.empty()) {
    cairo_save(cr);
    if (cleared != wholeImage) clipTo(cr, cleared);
    // SOURCE replaces colour and alpha alike, so no old pixel shows through. BACKGROUND 0xFFFFFFFF
    // splits into 1, 1, 1 with alpha 1: opaque white.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, ((BACKGROUND >> 16) & 0xFF) / 255.0,
                          ((BACKGROUND >> 8) & 0xFF) / 255.0, (BACKGROUND & 0xFF) / 255.0,
                          (BACKGROUND >> 24) / 255.0);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  // The restore undid the clip used for clearing; painting gets its own clip, which is skipped for
  // the whole image.
  if (drawn != wholeImage) clipTo(cr, drawn);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  Painter(cr, Matrix{}, &graphics_).paint(root, root.concatenatedMatrix());
  cairo_destroy(cr);
  // The flush completes the data read straight through pixels(). The graphics cache ends a frame
  // only for the renderer's own surface, not for redrawInto().
  cairo_surface_flush(target);
  if (target == surface_) graphics_.endFrame();
}

bool Renderer::coveredOpaquely(const SceneSnapshot& scene, const PixelRect& area) {
  const SceneSnapshot::Drawing first = scene.firstDrawnIn(area);
  if (!first.object) return false;
  const std::shared_ptr<const Raster> raster = rasterOf(*first.object, first.m);
  if (!raster) return false;
  // Placed as the Painter places it: only a shift by whole pixels maps the area onto the
  // raster's pixels one for one.
  cairo_pattern_t* p = raster::pattern(*raster, first.m);
  if (!p) return false;
  cairo_matrix_t m;
  cairo_pattern_get_matrix(p, &m);
  cairo_pattern_destroy(p);
  // The pattern matrix maps device pixels to raster pixels. Anything but the identity plus a whole
  // shift of at most 1e6, which keeps the int casts in range, fails. A shift of -40 puts device
  // column 100 on raster column 60.
  if (m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0 || m.x0 != std::round(m.x0) ||
      m.y0 != std::round(m.y0) || std::abs(m.x0) > 1e6 || std::abs(m.y0) > 1e6) {
    return false;
  }
  const int dx = static_cast<int>(m.x0), dy = static_cast<int>(m.y0);
  return opaque_.covers(raster, {area.x0 + dx, area.y0 + dy, area.x1 + dx, area.y1 + dy});
}

const uint8_t* Renderer::pixels() const {
  return cairo_image_surface_get_data(surface_);
}

int Renderer::stride() const {
  return cairo_image_surface_get_stride(surface_);
}

bool Renderer::writePng(const std::string& path) const {
  cairo_surface_flush(surface_);
  return writePngFile(path, pixels(), width_, height_, stride());
}

uint32_t Renderer::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels::unmultiply(reinterpret_cast<const uint32_t*>(pixels() + y * stride())[x]);
}

}  // namespace platform
