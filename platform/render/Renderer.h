#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/render/Damage.h"
#include "platform/render/GraphicsCache.h"
#include "platform/render/OpaqueRasters.h"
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
  // Draws from now on into `pixels`, premultiplied ARGB32 rows of this size `stride` bytes
  // apart that the caller owns and keeps until another target is set (a window's own
  // pixels, sparing a copy a frame); null goes back to the renderer's own image. The
  // target is taken to show nothing yet: the next render() draws all of it.
  void setTarget(uint8_t* pixels, int stride);
  const uint8_t* target() const;
  int width() const { return width_; }
  int height() const { return height_; }

  // Draws again the parts of the image where what the tree under root (normally the
  // stage) shows has changed since the last drawing; returns whether it drew anything.
  // The result is the same, pixel for pixel, as a full redraw. When nothing that may be
  // drawn took a change stamp since the last frame, not even the record is taken again.
  bool render(DisplayObject& root);
  // Whether the image shows the tree under root as it is now, by a record taken afresh:
  // what render() found when it took no record, checked.
  bool showsNow(const DisplayObject& root) const;
  // Clears to the background and draws the whole tree under root, changed or not.
  void redraw(DisplayObject& root);
  // Draws the whole tree under root into `target`, an ARGB32 image of this size, with the
  // pictures this renderer keeps, leaving its own image and record alone: what redraw()
  // would show now, to check the drawing of only what changed against.
  void redrawInto(cairo_surface_t* target, DisplayObject& root);

  // What the last render() or redraw() drew: the whole image, a few rectangles of it, or
  // nothing.
  const std::vector<PixelRect>& damage() const { return damage_; }
  // The rectangles of damage() cleared to the background before drawing; the others were
  // covered whole by an opaque picture drawn first in them, which hides what was there.
  const std::vector<PixelRect>& cleared() const { return cleared_; }

  cairo_surface_t* surface() const { return surface_; }
  // The image drawn into (the target when one is set): premultiplied ARGB32 rows in the
  // machine's byte order, `stride` bytes apart.
  const uint8_t* pixels() const;
  int stride() const;
  // Writes the image as a PNG file, compressed for speed (see PngFile.h).
  bool writePng(const std::string& path) const;
  // Unmultiplied ARGB of one pixel; 0 outside the image.
  uint32_t pixel(int x, int y) const;

 private:
  // Clears `clear` and draws the tree in the rectangles `rects` (all of the image, cleared,
  // when empty).
  void draw(cairo_surface_t* target, DisplayObject& root, const std::vector<PixelRect>& rects,
            const std::vector<PixelRect>& clear = {});
  // Whether the first drawing in `area` is a picture placed pixel for pixel whose pixels
  // there are all opaque.
  bool coveredOpaquely(const SceneSnapshot& scene, const PixelRect& area);

  cairo_surface_t* surface_ = nullptr;  // what is drawn into: own_ or the caller's pixels
  cairo_surface_t* own_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  GraphicsCache graphics_;
  // What the image shows; empty until the first drawing and after a resize.
  std::optional<SceneSnapshot> shown_;
  SceneSnapshot next_;  // this frame's record, taken into the room of the one before
  // The last change stamp when the record was last taken, and of which tree.
  uint64_t recorded_ = 0;
  const DisplayObject* recordedRoot_ = nullptr;
  std::vector<PixelRect> damage_;
  std::vector<PixelRect> cleared_;
  OpaqueRasters opaque_;
};

}  // namespace platform
