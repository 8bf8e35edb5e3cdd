/*
 * Draws a display tree into cairo in device space, descending from drawWithMask through
 * drawWithAlpha to drawChildren or drawLeaf for each object. The context's matrix stays at
 * identity except while a drawing is replayed or a mask path is built. A mask clips either by a
 * path built from its fills or by its alpha drawn into a group. Alpha passes down to a single
 * drawn part and is grouped only when several parts could overlap. Leaves become source patterns
 * from rasters, cached drawings or bitmaps, falling back to replaying the drawing. masking_ is
 * shared across the recursion so that a mask being drawn is not drawn again.
 */
#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Raster.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/VectorArt.h"
#include "platform/render/Bitmap.h"
#include "platform/render/GraphicsCache.h"
#include "platform/render/GraphicsPainter.h"
#include "platform/render/PaintRules.h"
#include "platform/text/TextField.h"

namespace platform {

namespace {

void setMatrix(cairo_t* cr, const Matrix& m) {
  cairo_matrix_t cm;
  cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
  cairo_set_matrix(cr, &cm);
}

// A mask made only of a drawing clips by its fills as a path.
const Graphics* pathMaskGraphics(const DisplayObject& mask) {
  if (const auto* shape = dynamic_cast<const Shape*>(&mask)) return &shape->graphics();
  // A sprite with children is left out, since its children would not be part of the fill path.
  if (const auto* s = dynamic_cast<const Sprite*>(&mask); s && s->numChildren() == 0) {
    return &s->graphics();
  }
  return nullptr;
}

}  // namespace

Painter::Painter(cairo_t* cr, const Matrix& worldToDevice, GraphicsCache* cache)
    : cr_(cr), worldToDevice_(worldToDevice), cache_(cache) {}

void Painter::paint(const DisplayObject& root, const Matrix& device, bool ownState) {
  cairo_save(cr_);
  cairo_identity_matrix(cr_);
  if (!ownState) {
    // The root's alpha is ignored here, but a mask set on it is still applied.
    drawWithMask(root, device, 1);
  } else if (root.visible && root.alpha > 0) {
    drawWithMask(root, device, std::min<double>(root.alpha, 1.0));
  }
  cairo_restore(cr_);
}

void Painter::drawChild(const DisplayObject& o, const Matrix& m, double inheritedAlpha) {
  if (!drawn(o)) return;
  // Alpha above 1 is clamped before multiplying: a child at 0.5 under an inherited 0.4 draws at
  // 0.2.
  drawWithMask(o, m, std::min<double>(o.alpha, 1.0) * inheritedAlpha);
}

void Painter::clipTo(const Rectangle& box) {
  // The box is rounded outward to whole pixels: x from 2.3 to 7.6 clips from 2 to 8.
  const double x0 = std::floor(box.x), y0 = std::floor(box.y);
  cairo_rectangle(cr_, x0, y0, std::ceil(box.right()) - x0, std::ceil(box.bottom()) - y0);
  cairo_clip(cr_);
}

bool Painter::offClip(const Rectangle& box) const {
  double x1, y1, x2, y2;
  cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
  // Only a box wholly outside the clip counts as off it; one touching the edge is still drawn.
  return box.right() < x1 || box.bottom() < y1 || box.x > x2 || box.y > y2;
}

void Painter::drawWithMask(const DisplayObject& o, const Matrix& m, double alpha) {
  const DisplayObject* mask = o.mask().get();
  if (!mask) {
    drawWithAlpha(o, m, alpha);
    return;
  }
  // A mask met again while its own drawing is under way draws nothing, which stops endless
  // recursion.
  if (std::find(masking_.begin(), masking_.end(), mask) != masking_.end()) return;
  const Matrix md = worldToDevice_.concat(mask->concatenatedMatrix());
  const Rectangle mb = md.transformRect(mask->localBounds(true));
  if (mb.isEmpty() || offClip(mb)) return;  // an empty mask shows nothing
  cairo_save(cr_);
  // This pixel-box clip holds for both kinds of mask and bounds any group pushed below.
  clipTo(mb);
  if (const Graphics* g = pathMaskGraphics(*mask)) {
    setMatrix(cr_, md);
    cairo_new_path(cr_);
    // The path is built under the mask's matrix; cairo keeps path points in device space, so the
    // identity is restored before clipping.
    const bool any = appendFillPath(cr_, *g);
    cairo_identity_matrix(cr_);
    // A drawing with no fill hides the object entirely.
    if (any) {
      cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
      cairo_clip(cr_);
      drawWithAlpha(o, m, alpha);
    }
    cairo_restore(cr_);
    return;
  }
  // Any other mask lets the content through by the alpha of its drawing.
  cairo_pattern_t* shape = leafPattern(*mask, md);
  // Without a single pattern, the mask's drawing is rendered at full alpha into an alpha-only
  // group, with the mask listed in masking_ meanwhile.
  if (!shape) {
    cairo_push_group_with_content(cr_, CAIRO_CONTENT_ALPHA);
    masking_.push_back(mask);
    drawWithAlpha(*mask, md, 1);
    masking_.pop_back();
    shape = cairo_pop_group(cr_);
  }
  // A raster pattern is used only at full alpha; below that the content goes through drawWithAlpha
  // into a group, which applies the alpha.
  cairo_pattern_t* content = alpha >= 1 ? leafPattern(o, m) : nullptr;
  if (!content) {
    cairo_push_group(cr_);
    drawWithAlpha(o, m, alpha);
    content = cairo_pop_group(cr_);
  }
  cairo_set_source(cr_, content);
  cairo_mask(cr_, shape);
  // Both patterns are owned here and destroyed after masking, however they were made.
  cairo_pattern_destroy(content);
  cairo_pattern_destroy(shape);
  cairo_restore(cr_);
}

void Painter::drawWithAlpha(const DisplayObject& o, const Matrix& m, double alpha) {
  // A leaf takes its alpha when painted, so it needs no group.
  if (isLeaf(o)) {
    drawLeaf(o, m, alpha);
    return;
  }
  if (alpha >= 1) {
    drawChildren(o, m);
    return;
  }
  const Parts parts = partsOf(o);
  if (parts.count == 0) return;
  // A single part takes the alpha itself: a child through drawChild, or the object's own drawing
  // through drawLeaf.
  if (parts.count == 1) {
    if (parts.child) {
      drawChild(*parts.child, m.concat(parts.child->transformMatrix()), alpha);
    } else {
      drawLeaf(o, m, alpha);
    }
    return;
  }
  // Several parts at partial alpha would show their overlaps, so they are drawn into a group
  // clipped to the padded box and composited once.
  const Rectangle box = padded(m.transformRect(o.localBounds(true)), kDrawPad);
  if (offClip(box)) return;
  cairo_save(cr_);
  clipTo(box);
  cairo_push_group(cr_);
  drawChildren(o, m);
  cairo_pop_group_to_source(cr_);
  cairo_paint_with_alpha(cr_, alpha);
  cairo_restore(cr_);
}

// A container's own drawing, then its children; a button's current state.
void Painter::drawChildren(const DisplayObject& o, const Matrix& m) {
  const Kinds& k = kindsOf(o);
  if (k.button) {
    if (const DisplayObject* state = static_cast<const SimpleButton&>(o).currentState()) {
      drawChild(*state, m.concat(state->transformMatrix()), 1);
    }
    return;
  }
  // A sprite's own drawing goes below its children at full alpha; any alpha is applied by the
  // caller's group.
  if (k.sprite) drawLeaf(o, m, 1);
  if (k.container) {
    for (const auto& child : static_cast<const DisplayObjectContainer&>(o).children()) {
      // Visibility and alpha of each child are applied in drawChild, so 1 is passed here.
      drawChild(*child, m.concat(child->transformMatrix()), 1);
    }
  }
}

// Draws what a leaf shows (or a sprite's own drawing, below its children).
void Painter::drawLeaf(const DisplayObject& o, const Matrix& m, double alpha) {
  cairo_pattern_t* p = nullptr;
  const Graphics* g = graphicsOf(o);
  if (g) {
    if (g->commands().empty()) return;
    // A drawing off the clip is skipped before any cache lookup.
    if (offClip(drawnBox(o, m, nullptr))) return;
    p = graphicsPattern(o, *g, m);
    // Without a cache or a cached raster, the commands are replayed straight into the context.
    if (!p) {
      drawGraphicsDirect(*g, m, alpha);
      return;
    }
  } else {
    // A picture's reach is known before it is rasterised: one off the clip never is.
    if (kindsOf(o).art && offClip(drawnBox(o, m, nullptr))) return;
    const std::shared_ptr<const Raster> r = rasterOf(o, m);
    // Skipped only where the damage tracking knows it cannot reach.
    if (offClip(drawnBox(o, m, r.get()))) return;
    // Objects without a raster, such as bitmaps, fall back to leafPattern.
    p = r ? raster::pattern(*r, m) : leafPattern(o, m);
    if (!p) return;
  }
  raster::paint(cr_, p, alpha);
}

cairo_pattern_t* Painter::leafPattern(const DisplayObject& o, const Matrix& m) {
  const Kinds& k = kindsOf(o);
  if (k.art || k.text) {
    auto r = rasterOf(o, m);
    return r ? raster::pattern(*r, m) : nullptr;
  }
  if (k.bitmap) return bitmapPattern(static_cast<const Bitmap&>(o), m);
  if (k.container && static_cast<const DisplayObjectContainer&>(o).numChildren()) {
    return nullptr;  // a sprite with children is no leaf
  }
  const Graphics* g = graphicsOf(o);
  return g ? graphicsPattern(o, *g, m) : nullptr;
}

cairo_pattern_t* Painter::graphicsPattern(const DisplayObject& owner, const Graphics& g,
                                          const Matrix& m) {
  if (!cache_) return nullptr;
  const Raster* r = cache_->get(owner, g, m);
  // The raster is placed by m's translation alone, so the cache is relied on for the rest of m.
  return r ? raster::pattern(*r, Matrix{1, 0, 0, 1, m.tx, m.ty}) : nullptr;
}

cairo_pattern_t* Painter::bitmapPattern(const Bitmap& bmp, const Matrix& m) {
  const BitmapData* data = bmp.bitmapData.get();
  if (!data || !data->surface()) return nullptr;
  cairo_matrix_t cm;
  cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
  // Snapping applies only to an untransformed bitmap: a translation of 10.6, 4.2 draws at 11, 4,
  // unless snapping is NEVER.
  const bool plain = m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0;
  if (plain && bmp.pixelSnapping != PixelSnapping::NEVER) {
    cairo_matrix_init_translate(&cm, std::round(m.tx), std::round(m.ty));
  }
  // A cairo pattern matrix maps user space to pattern space, hence the inverse; a singular matrix
  // yields no pattern.
  if (cairo_matrix_invert(&cm) != CAIRO_STATUS_SUCCESS) return nullptr;
  cairo_pattern_t* p = cairo_pattern_create_for_surface(data->surface());
  cairo_pattern_set_matrix(p, &cm);
  cairo_pattern_set_filter(p, bmp.smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  return p;
}

void Painter::drawGraphicsDirect(const Graphics& g, const Matrix& m, double alpha) {
  cairo_save(cr_);
  // The replay has no alpha of its own, so below full alpha it goes into a group painted once with
  // the alpha.
  if (alpha < 1) cairo_push_group(cr_);
  setMatrix(cr_, m);
  paintGraphics(cr_, g);
  if (alpha < 1) {
    cairo_identity_matrix(cr_);
    cairo_pop_group_to_source(cr_);
    cairo_paint_with_alpha(cr_, alpha);
  }
  cairo_restore(cr_);
}

}  // namespace platform
