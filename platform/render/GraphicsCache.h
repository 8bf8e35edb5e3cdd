#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"
#include "platform/display/Raster.h"
#include "platform/render/GraphicsPainter.h"

namespace platform {

// The drawings of shapes and sprites as rasters, kept per object between frames: a
// drawing is rasterised again only when its commands or its scale and rotation change.
// Lines added to a drawing (a child tracing a digit) are drawn onto its raster as they
// come, so a long stroke costs no more per frame than a short one.
class GraphicsCache {
 public:
  // The raster of g (owned by `owner`) under the linear part of `device`; null when the
  // drawing is empty or too large to keep, and the caller draws it directly.
  const Raster* get(const DisplayObject& owner, const Graphics& g, const Matrix& device);

  // Whether get() would draw the commands added to g since its last call onto the raster
  // it keeps, leaving that raster's other pixels as they are (or has nothing to add).
  bool keepsRaster(const DisplayObject& owner, const Graphics& g, const Matrix& device) const;

  // Forgets entries of dead objects and of objects not drawn for a while.
  void endFrame();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<void> watch;
    uint64_t revision = 0;
    double a = 0, b = 0, c = 0, d = 0;
    GraphicsTail tail;
    uint64_t lastUsed = 0;
    std::unique_ptr<Raster> raster;
  };

  // Rasterises the whole drawing, with room around it to grow into when `growing`.
  void rasterise(Entry& e, const Graphics& g, const Matrix& linear, bool growing);
  static bool sameLinear(const Entry& e, const Matrix& device);
  bool fits(const Entry& e, const Graphics& g, const Matrix& linear) const;
  // Draws the commands added since the raster was made onto it, if they fit.
  bool append(Entry& e, const Graphics& g, const Matrix& linear);

  std::unordered_map<const Graphics*, Entry> entries_;
  uint64_t frame_ = 0;
};

}  // namespace platform
