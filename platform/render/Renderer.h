#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/render/GraphicsCache.h"
#include "platform/render/SceneSnapshot.h"

namespace platform {

// Draws the display list into an ARGB32 image of the stage's size, once a frame. The
// backend shows the image in a window or writes it to a PNG file.
class Renderer {
 public:
  static constexpr uint32_t BACKGROUND = 0xFFFFFFFF;

  Renderer(int width, int height);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  // Draws the tree under root (normally the stage) unless nothing it shows has changed
  // since the last drawing; returns whether it drew.
  bool render(DisplayObject& root);
  // Clears to the background and draws the whole tree under root, changed or not.
  void redraw(DisplayObject& root);

  cairo_surface_t* surface() const { return surface_; }
  // Premultiplied ARGB32 rows in the machine's byte order, `stride` bytes apart.
  const uint8_t* pixels() const;
  int stride() const;
  bool writePng(const std::string& path) const;
  // Unmultiplied ARGB of one pixel; 0 outside the image.
  uint32_t pixel(int x, int y) const;

 private:
  void drawAll(DisplayObject& root);

  cairo_surface_t* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  GraphicsCache graphics_;
  // What the image shows; empty until the first drawing and after a resize.
  std::optional<SceneSnapshot> shown_;
};

}  // namespace platform
