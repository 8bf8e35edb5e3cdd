#pragma once

#include <cairo.h>

#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform {

class Bitmap;
class GraphicsCache;

// Draws a display tree into a cairo context whose transform is the identity: children in
// order, invisible objects and masks skipped, a mask applied in its own place on the stage.
// Used for the stage each frame and for drawing an object into a bitmap.
//
// Most of what a frame shows is a raster blit (vector art, text, cached drawings, bitmaps).
// Groups (offscreen surfaces) cost a clear and a composite each, so they are made only
// where they change the result: alpha over more than one drawn part, and masks whose
// content or shape is not a single raster. Both are clipped to the object's box.
class Painter {
 public:
  // worldToDevice carries stage coordinates to the device, for placing masks. The cache,
  // when given, keeps the drawings of shapes and sprites between calls.
  Painter(cairo_t* cr, const Matrix& worldToDevice, GraphicsCache* cache = nullptr);

  // Draws `root` under `device`. With ownState false the root's own visibility and alpha
  // are ignored, as when an object is drawn into a bitmap.
  void paint(const DisplayObject& root, const Matrix& device, bool ownState = true);

 private:
  void drawChild(const DisplayObject& o, const Matrix& m, double inheritedAlpha);
  void drawWithMask(const DisplayObject& o, const Matrix& m, double alpha);
  void drawWithAlpha(const DisplayObject& o, const Matrix& m, double alpha);
  void drawChildren(const DisplayObject& o, const Matrix& m);
  void drawLeaf(const DisplayObject& o, const Matrix& m, double alpha);
  void drawGraphicsDirect(const Graphics& g, const Matrix& m, double alpha);
  // A leaf's drawing as one source pattern in device space, or null.
  cairo_pattern_t* leafPattern(const DisplayObject& o, const Matrix& m);
  cairo_pattern_t* graphicsPattern(const DisplayObject& owner, const Graphics& g, const Matrix& m);
  cairo_pattern_t* bitmapPattern(const Bitmap& bmp, const Matrix& m);
  void clipTo(const Rectangle& deviceBox);
  bool offClip(const Rectangle& deviceBox) const;

  cairo_t* cr_;
  Matrix worldToDevice_;
  GraphicsCache* cache_;
  // Masks whose drawing is under way: an object inside its own mask draws nothing there.
  std::vector<const DisplayObject*> masking_;
};

}  // namespace platform
