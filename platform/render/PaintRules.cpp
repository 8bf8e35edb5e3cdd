#include "platform/render/PaintRules.h"

#include <algorithm>
#include <tuple>

#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/VectorArt.h"
#include "platform/render/Bitmap.h"
#include "platform/render/GraphicsPainter.h"
#include "platform/text/TextField.h"

namespace platform {

const Graphics* graphicsOf(const DisplayObject& o) {
  if (const auto* shape = dynamic_cast<const Shape*>(&o)) return &shape->graphics();
  if (const auto* sprite = dynamic_cast<const Sprite*>(&o)) return &sprite->graphics();
  return nullptr;
}

bool isLeaf(const DisplayObject& o) {
  if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
    return c->numChildren() == 0 && dynamic_cast<const Sprite*>(&o);
  }
  return !dynamic_cast<const SimpleButton*>(&o);
}

bool drawn(const DisplayObject& o) {
  return o.visible && !o.isMask() && o.alpha > 0;
}

Parts partsOf(const DisplayObject& o) {
  Parts p;
  if (const auto* b = dynamic_cast<const SimpleButton*>(&o)) {
    if (const DisplayObject* s = b->currentState(); s && s->visible && s->alpha > 0) {
      p.count = 1;
      p.child = s;
    }
    return p;
  }
  if (const Graphics* g = graphicsOf(o); g && !g->commands().empty()) p.count++;
  if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
    for (const auto& child : c->children()) {
      if (!drawn(*child)) continue;
      p.count++;
      p.child = child.get();
    }
  }
  return p;
}

std::optional<Rectangle> appendedReach(const Graphics& g, size_t from, const Matrix& m) {
  const std::optional<Rectangle> local = g.linesAddedSince(from);
  if (!local || local->isEmpty()) return local;
  const double reach =
      kDrawPad + strokeOverhang(g) * std::max(raster::axisScaleX(m), raster::axisScaleY(m));
  return padded(m.transformRect(*local), reach);
}

Rectangle padded(const Rectangle& r, double pad) {
  return {r.x - pad, r.y - pad, r.width + 2 * pad, r.height + 2 * pad};
}

std::shared_ptr<const Raster> rasterOf(const DisplayObject& o, const Matrix& m) {
  if (const auto* art = dynamic_cast<const VectorArt*>(&o)) {
    return art->raster(raster::axisScaleX(m), raster::axisScaleY(m));
  }
  if (const auto* text = dynamic_cast<const TextField*>(&o)) {
    return text->raster(raster::axisScaleX(m), raster::axisScaleY(m));
  }
  return nullptr;
}

Rectangle drawnBox(const DisplayObject& o, const Matrix& m, const Raster* r) {
  if (const Graphics* g = graphicsOf(o)) {
    if (g->commands().empty()) return {};
    const double reach =
        kDrawPad + strokeOverhang(*g) * std::max(raster::axisScaleX(m), raster::axisScaleY(m));
    return padded(m.transformRect(g->bounds(true)), reach);
  }
  if (dynamic_cast<const Bitmap*>(&o)) {
    return padded(m.transformRect(o.contentBounds(true)), kDrawPad);
  }
  double sx = 0, sy = 0;
  Rectangle local;
  if (r) {
    sx = r->scaleX, sy = r->scaleY;
    local = {r->originX / sx, r->originY / sy, r->width() / sx, r->height() / sy};
  } else if (const auto* art = dynamic_cast<const VectorArt*>(&o)) {
    // A picture's raster covers its bounds rounded out to whole pixels: known undrawn.
    std::tie(sx, sy) = art->rasterScales(raster::axisScaleX(m), raster::axisScaleY(m));
    if (sx <= 0 || sy <= 0) return {};
    local = art->rasterExtent(sx, sy);
  } else {
    return {};
  }
  // A raster may hold more than the bounds (a shadow): its own extent counts too, with a
  // pixel or two for rounding its place and for the filter's reach when it is scaled.
  const double filterReach = 2 + std::max(raster::axisScaleX(m) / sx, raster::axisScaleY(m) / sy);
  return padded(m.transformRect(o.contentBounds(true)), kDrawPad)
      .unite(padded(m.transformRect(local), filterReach));
}

}  // namespace platform
