/*
 * Tells the painter and the change tracking alike what a display object is, whether it draws in
 * one go, which parts it draws and how far its drawing reaches on the device. kindsOf keeps an
 * object's class tests as bits stored in the object, and the other helpers switch on those kinds
 * instead of casting. prepareRasters walks the tree ahead of drawing, narrowed by a clip and by
 * any masks, to request picture rasters early.
 */
#include "platform/render/PaintRules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>

#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/VectorArt.h"
#include "platform/render/Bitmap.h"
#include "platform/render/GraphicsPainter.h"
#include "platform/text/TextField.h"

namespace platform {

namespace {

// An object's kinds as seven bits, with the top bit set once they are known.
constexpr uint8_t kKnown = 0x80;

Kinds unpack(uint8_t bits) {
  return {bool(bits & 1),  bool(bits & 2),  bool(bits & 4), bool(bits & 8),
          bool(bits & 16), bool(bits & 32), bool(bits & 64)};
}

}  // namespace

const Kinds& kindsOf(const DisplayObject& o) {
  // All 128 combinations of the seven bits are unpacked once, so each call returns a reference
  // into this table.
  static const std::array<Kinds, 128> all = [] {
    std::array<Kinds, 128> a;
    for (size_t i = 0; i < a.size(); ++i) a[i] = unpack(static_cast<uint8_t>(i));
    return a;
  }();
  uint8_t bits = o.drawnKinds();
  if (!(bits & kKnown)) {
    // An object's class never changes: the casts are made once per object.
    bits = kKnown | (dynamic_cast<const DisplayObjectContainer*>(&o) ? 1 : 0) |
           (dynamic_cast<const Sprite*>(&o) ? 2 : 0) | (dynamic_cast<const Shape*>(&o) ? 4 : 0) |
           (dynamic_cast<const SimpleButton*>(&o) ? 8 : 0) |
           (dynamic_cast<const VectorArt*>(&o) ? 16 : 0) |
           (dynamic_cast<const TextField*>(&o) ? 32 : 0) |
           (dynamic_cast<const Bitmap*>(&o) ? 64 : 0);
    o.setDrawnKinds(bits);
  }
  // The known bit is stripped to index the table; bits 0x83 (known, container, sprite) give entry
  // 3.
  return all[bits & ~kKnown];
}

const Graphics* graphicsOf(const DisplayObject& o) {
  const Kinds& k = kindsOf(o);
  if (k.shape) return &static_cast<const Shape&>(o).graphics();
  if (k.sprite) return &static_cast<const Sprite&>(o).graphics();
  return nullptr;
}

bool isLeaf(const DisplayObject& o) {
  const Kinds& k = kindsOf(o);
  // A container is a leaf only as a childless sprite, whose own drawing is then all it shows;
  // other objects are leaves unless they are buttons.
  if (k.container) {
    return k.sprite && static_cast<const DisplayObjectContainer&>(o).numChildren() == 0;
  }
  return !k.button;
}

bool drawn(const DisplayObject& o) {
  return o.visible && !o.isMask() && o.alpha > 0;
}

Parts partsOf(const DisplayObject& o) {
  Parts p;
  const Kinds& k = kindsOf(o);
  if (k.button) {
    const auto* b = static_cast<const SimpleButton*>(&o);
    // A button's only part is its current state, counted when visible with positive alpha; its own
    // drawing never counts.
    if (const DisplayObject* s = b->currentState(); s && s->visible && s->alpha > 0) {
      p.count = 1;
      p.child = s;
    }
    return p;
  }
  // The own drawing counts without setting child, so a count of 1 with a null child means the
  // drawing alone; child ends as the last drawn child.
  if (const Graphics* g = graphicsOf(o); g && !g->commands().empty()) p.count++;
  if (k.container) {
    for (const auto& child : static_cast<const DisplayObjectContainer&>(o).children()) {
      if (!drawn(*child)) continue;
      p.count++;
      p.child = child.get();
    }
  }
  return p;
}

std::optional<Rectangle> appendedReach(const Graphics& g, size_t from, const Matrix& m) {
  const std::optional<Rectangle> local = g.linesAddedSince(from);
  // An absent box, meaning more than lines was added, or an empty one passes through unchanged.
  if (!local || local->isEmpty()) return local;
  // The overhang is in local units, so it is scaled by m's larger axis scale; an overhang of 2 at
  // scale 3 gives 16 + 6 = 22 pixels.
  const double reach =
      kDrawPad + g.strokeOverhang() * std::max(raster::axisScaleX(m), raster::axisScaleY(m));
  return padded(m.transformRect(*local), reach);
}

Rectangle padded(const Rectangle& r, double pad) {
  return {r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad};
}

std::shared_ptr<const Raster> rasterOf(const DisplayObject& o, const Matrix& m) {
  const Kinds& k = kindsOf(o);
  if (k.art) {
    return static_cast<const VectorArt&>(o).raster(raster::axisScaleX(m), raster::axisScaleY(m));
  }
  if (k.text) {
    return static_cast<const TextField&>(o).raster(raster::axisScaleX(m), raster::axisScaleY(m));
  }
  return nullptr;
}

Rectangle drawnBox(const DisplayObject& o, const Matrix& m, const Raster* r) {
  if (const Graphics* g = graphicsOf(o)) {
    if (g->commands().empty()) return {};
    const double reach =
        kDrawPad + g->strokeOverhang() * std::max(raster::axisScaleX(m), raster::axisScaleY(m));
    return padded(m.transformRect(g->bounds(true)), reach);
  }
  if (kindsOf(o).bitmap) return padded(m.transformRect(o.contentBounds(true)), kDrawPad);
  double sx = 0, sy = 0;
  Rectangle local;
  if (r) {
    sx = r->scaleX, sy = r->scaleY;
    // The raster's origin and size are in its own pixels; dividing by its scales gives local units
    // for m to carry.
    local = {r->originX / sx, r->originY / sy, r->width() / sx, r->height() / sy};
  } else if (kindsOf(o).art) {
    // A picture's raster covers its bounds rounded out to whole pixels: known undrawn.
    const auto& art = static_cast<const VectorArt&>(o);
    std::tie(sx, sy) = art.rasterScales(raster::axisScaleX(m), raster::axisScaleY(m));
    // A non-positive raster scale means nothing is rasterised, so the box is empty.
    if (sx <= 0 || sy <= 0) return {};
    local = art.rasterExtent(sx, sy);
  } else {
    return {};
  }
  // Only the raster's pixels are drawn, and the raster holds all there is (a shadow too):
  // its extent, with a pixel or two for rounding its place and for the filter's reach when
  // it is scaled.
  const double filterReach = 2 + std::max(raster::axisScaleX(m) / sx, raster::axisScaleY(m) / sy);
  return padded(m.transformRect(local), filterReach);
}

namespace {

void prepareUnder(const DisplayObject& o, const Matrix& m, Rectangle clip) {
  // Only what shows through a mask is drawn: a strip of pictures scrolled behind one is
  // rasterised a picture or two at a time, not whole.
  if (const DisplayObject* mask = o.mask().get()) {
    const Rectangle shown = mask->concatenatedMatrix().transformRect(mask->localBounds(true));
    const double x0 = std::max(clip.x, shown.x), y0 = std::max(clip.y, shown.y);
    const double x1 = std::min(clip.right(), shown.right());
    const double y1 = std::min(clip.bottom(), shown.bottom());
    // A mask that is empty or misses the clip leaves nothing below this object to prepare.
    if (shown.isEmpty() || x1 <= x0 || y1 <= y0) return;
    clip = {x0, y0, x1 - x0, y1 - y0};
  }
  const Kinds& k = kindsOf(o);
  if (k.art) {
    // The box is worked out without a raster, so pictures off the clip are never requested.
    if (!drawnBox(o, m, nullptr).intersects(clip)) return;
    static_cast<const VectorArt&>(o).prepare(raster::axisScaleX(m), raster::axisScaleY(m));
    return;
  }
  if (k.button) {
    if (const DisplayObject* state = static_cast<const SimpleButton&>(o).currentState();
        state && drawn(*state)) {
      prepareUnder(*state, m.concat(state->transformMatrix()), clip);
    }
    return;
  }
  if (!k.container) return;
  // Children are visited in drawing order, each under its matrix concatenated onto the parent's
  // and under the clip narrowed by masks above.
  for (const auto& child : static_cast<const DisplayObjectContainer&>(o).children()) {
    if (drawn(*child)) prepareUnder(*child, m.concat(child->transformMatrix()), clip);
  }
}

}  // namespace

void prepareRasters(const DisplayObject& root, const Matrix& m, const Rectangle& clip) {
  if (!VectorArt::preparing()) return;
  VectorArt::settlePrepared();
  // The walk's requests fall between settlePrepared and startPrepared; a root that is not drawn
  // requests nothing.
  if (drawn(root)) prepareUnder(root, m, clip);
  VectorArt::startPrepared();
}

}  // namespace platform
