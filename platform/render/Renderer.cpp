#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/render/Painter.h"
#include "platform/render/Pixels.h"

namespace platform {

Renderer::Renderer(int width, int height) {
  resize(width, height);
}

Renderer::~Renderer() {
  if (surface_) cairo_surface_destroy(surface_);
}

void Renderer::resize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (surface_ && width == width_ && height == height_) return;
  if (surface_) cairo_surface_destroy(surface_);
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  width_ = width;
  height_ = height;
  shown_.reset();
}

bool Renderer::render(DisplayObject& root) {
  next_.retake(root);
  if (shown_ && *shown_ == next_) {
    damage_.clear();
    return false;
  }
  if (!shown_) {
    redraw(root);
    shown_ = std::move(next_);
    next_ = SceneSnapshot();
    return true;
  }
  const auto keepsDrawing = [this](const DisplayObject& o, const Graphics& g, const Matrix& m) {
    return graphics_.keepsRaster(o, g, m);
  };
  damage_ = next_.wholeResampled(
      mergeDamage(SceneSnapshot::damage(*shown_, next_, keepsDrawing), width_, height_), width_,
      height_);
  // A change that reaches no pixel (an empty container moved) draws nothing.
  if (!damage_.empty()) draw(surface_, root, damage_);
  // The record just shown becomes the room for the next one.
  std::swap(*shown_, next_);
  return !damage_.empty();
}

void Renderer::redraw(DisplayObject& root) {
  shown_.reset();
  damage_ = {PixelRect{0, 0, width_, height_}};
  draw(surface_, root, {});
}

void Renderer::redrawInto(cairo_surface_t* target, DisplayObject& root) {
  draw(target, root, {});
}

void Renderer::draw(cairo_surface_t* target, DisplayObject& root,
                    const std::vector<PixelRect>& rects) {
  cairo_t* cr = cairo_create(target);
  if (!rects.empty() && !(rects.size() == 1 && rects[0] == PixelRect{0, 0, width_, height_})) {
    for (const PixelRect& r : rects) cairo_rectangle(cr, r.x0, r.y0, r.width(), r.height());
    cairo_clip(cr);
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, ((BACKGROUND >> 16) & 0xFF) / 255.0, ((BACKGROUND >> 8) & 0xFF) / 255.0,
                        (BACKGROUND & 0xFF) / 255.0, (BACKGROUND >> 24) / 255.0);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  Painter(cr, Matrix{}, &graphics_).paint(root, root.concatenatedMatrix());
  cairo_destroy(cr);
  cairo_surface_flush(target);
  if (target == surface_) graphics_.endFrame();
}

const uint8_t* Renderer::pixels() const {
  return cairo_image_surface_get_data(surface_);
}

int Renderer::stride() const {
  return cairo_image_surface_get_stride(surface_);
}

bool Renderer::writePng(const std::string& path) const {
  return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

uint32_t Renderer::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels::unmultiply(reinterpret_cast<const uint32_t*>(pixels() + y * stride())[x]);
}

}  // namespace platform
