#include "platform/render/Painter.h"

#include <cmath>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/VectorArt.h"
#include "platform/render/GraphicsCache.h"
#include "platform/render/GraphicsPainter.h"
#include "platform/render/Raster.h"
#include "platform/text/TextField.h"

namespace platform {

namespace {

void setMatrix(cairo_t* cr, const Matrix& m) {
  cairo_matrix_t cm;
  cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
  cairo_set_matrix(cr, &cm);
}

// What draws itself in one paint, so that its alpha needs no group.
bool isLeaf(const DisplayObject& o) {
  if (dynamic_cast<const DisplayObjectContainer*>(&o)) {
    const auto* s = dynamic_cast<const Sprite*>(&o);
    return s && s->numChildren() == 0;
  }
  return !dynamic_cast<const SimpleButton*>(&o);
}

// A mask made only of a drawing clips by its fills as a path; anything else is drawn.
const Graphics* pathMaskGraphics(const DisplayObject& mask) {
  if (const auto* shape = dynamic_cast<const Shape*>(&mask)) return &shape->graphics();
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
    drawWithMask(root, device, 1);
  } else if (root.visible && root.alpha > 0) {
    drawWithMask(root, device, std::min(root.alpha, 1.0));
  }
  cairo_restore(cr_);
}

void Painter::drawChild(const DisplayObject& o, const Matrix& m) {
  if (!o.visible || o.isMask() || o.alpha <= 0) return;
  drawWithMask(o, m, std::min(o.alpha, 1.0));
}

bool Painter::offClip(const Rectangle& box) const {
  double x1, y1, x2, y2;
  cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
  return box.right() < x1 || box.bottom() < y1 || box.x > x2 || box.y > y2;
}

void Painter::drawWithMask(const DisplayObject& o, const Matrix& m, double alpha) {
  const DisplayObject* mask = o.mask().get();
  if (!mask) {
    drawWithAlpha(o, m, alpha);
    return;
  }
  const Matrix md = worldToDevice_.concat(mask->concatenatedMatrix());
  const Rectangle mb = md.transformRect(mask->localBounds(true));
  if (mb.isEmpty()) return;  // an empty mask shows nothing
  cairo_save(cr_);
  cairo_rectangle(cr_, std::floor(mb.x), std::floor(mb.y), std::ceil(mb.right()) - std::floor(mb.x),
                  std::ceil(mb.bottom()) - std::floor(mb.y));
  cairo_clip(cr_);
  if (const Graphics* g = pathMaskGraphics(*mask)) {
    setMatrix(cr_, md);
    cairo_new_path(cr_);
    const bool any = appendFillPath(cr_, *g);
    cairo_identity_matrix(cr_);
    if (any) {
      cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
      cairo_clip(cr_);
      drawWithAlpha(o, m, alpha);
    }
    cairo_restore(cr_);
    return;
  }
  // Any other mask: its drawing's alpha lets the content through.
  cairo_push_group(cr_);
  drawWithAlpha(o, m, 1);
  cairo_pattern_t* content = cairo_pop_group(cr_);
  cairo_push_group_with_content(cr_, CAIRO_CONTENT_ALPHA);
  drawWithAlpha(*mask, md, 1);
  cairo_pattern_t* shape = cairo_pop_group(cr_);
  if (alpha < 1) cairo_push_group(cr_);
  cairo_set_source(cr_, content);
  cairo_mask(cr_, shape);
  if (alpha < 1) {
    cairo_pop_group_to_source(cr_);
    cairo_paint_with_alpha(cr_, alpha);
  }
  cairo_pattern_destroy(content);
  cairo_pattern_destroy(shape);
  cairo_restore(cr_);
}

void Painter::drawWithAlpha(const DisplayObject& o, const Matrix& m, double alpha) {
  if (alpha >= 1 || isLeaf(o)) {
    drawContent(o, m, alpha);
    return;
  }
  cairo_push_group(cr_);
  drawContent(o, m, 1);
  cairo_pop_group_to_source(cr_);
  cairo_paint_with_alpha(cr_, alpha);
}

void Painter::drawContent(const DisplayObject& o, const Matrix& m, double alpha) {
  if (const auto* art = dynamic_cast<const VectorArt*>(&o)) {
    if (offClip(m.transformRect(art->def().bounds))) return;
    if (auto r = art->raster(raster::axisScaleX(m), raster::axisScaleY(m))) {
      raster::blit(cr_, *r, m, alpha);
    }
    return;
  }
  if (const auto* text = dynamic_cast<const TextField*>(&o)) {
    if (auto r = text->raster(raster::axisScaleX(m), raster::axisScaleY(m))) {
      raster::blit(cr_, *r, m, alpha);
    }
    return;
  }
  if (const auto* bmp = dynamic_cast<const Bitmap*>(&o)) {
    const BitmapData* data = bmp->bitmapData.get();
    if (!data || !data->surface()) return;
    Matrix place = m;
    const bool plain = m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0;
    if (plain && bmp->pixelSnapping != PixelSnapping::NEVER) {
      place.tx = std::round(m.tx);
      place.ty = std::round(m.ty);
    }
    cairo_save(cr_);
    setMatrix(cr_, place);
    cairo_set_source_surface(cr_, data->surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_),
                             bmp->smoothing ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr_, 0, 0, data->width(), data->height());
    cairo_clip(cr_);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
    return;
  }
  if (const auto* button = dynamic_cast<const SimpleButton*>(&o)) {
    if (const DisplayObject* state = button->currentState(); state && state->visible) {
      drawWithMask(*state, m.concat(state->transformMatrix()), std::min(state->alpha, 1.0) * alpha);
    }
    return;
  }
  if (const auto* shape = dynamic_cast<const Shape*>(&o)) {
    drawGraphics(o, shape->graphics(), m, alpha);
    return;
  }
  if (const auto* sprite = dynamic_cast<const Sprite*>(&o)) {
    drawGraphics(o, sprite->graphics(), m, alpha);
  }
  if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
    for (const auto& child : c->children()) drawChild(*child, m.concat(child->transformMatrix()));
  }
}

void Painter::drawGraphics(const DisplayObject& owner, const Graphics& g, const Matrix& m,
                           double alpha) {
  if (g.commands().empty()) return;
  if (cache_) {
    if (const Raster* r = cache_->get(owner, g, m)) {
      raster::blit(cr_, *r, Matrix{1, 0, 0, 1, m.tx, m.ty}, alpha);
      return;
    }
  }
  cairo_save(cr_);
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
