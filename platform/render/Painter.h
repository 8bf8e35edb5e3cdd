#pragma once

#include <cairo.h>

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform {

class GraphicsCache;

// Draws a display tree into a cairo context whose transform is the identity: children in
// order, invisible objects and masks skipped, alpha through a group only where a group is
// needed, a mask applied in its own place on the stage. Used for the stage each frame and
// for drawing an object into a bitmap.
class Painter {
 public:
  // worldToDevice carries stage coordinates to the device, for placing masks. The cache,
  // when given, keeps the drawings of shapes and sprites between calls.
  Painter(cairo_t* cr, const Matrix& worldToDevice, GraphicsCache* cache = nullptr);

  // Draws `root` under `device`. With ownState false the root's own visibility and alpha
  // are ignored, as when an object is drawn into a bitmap.
  void paint(const DisplayObject& root, const Matrix& device, bool ownState = true);

 private:
  void drawChild(const DisplayObject& o, const Matrix& m);
  void drawWithMask(const DisplayObject& o, const Matrix& m, double alpha);
  void drawWithAlpha(const DisplayObject& o, const Matrix& m, double alpha);
  void drawContent(const DisplayObject& o, const Matrix& m, double alpha);
  void drawGraphics(const DisplayObject& owner, const Graphics& g, const Matrix& m, double alpha);
  bool offClip(const Rectangle& deviceBox) const;

  cairo_t* cr_;
  Matrix worldToDevice_;
  GraphicsCache* cache_;
};

}  // namespace platform
