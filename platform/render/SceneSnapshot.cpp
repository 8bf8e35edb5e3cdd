#include "platform/render/SceneSnapshot.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <unordered_map>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/VectorArt.h"
#include "platform/render/Bitmap.h"
#include "platform/render/BitmapData.h"
#include "platform/render/PaintRules.h"

namespace platform {

// Follows the Painter step by step (drawWithMask, drawWithAlpha, drawChildren), so that
// each object is recorded with the alpha it is drawn with and the groups it is drawn in.
class SceneSnapshot::Walker {
 public:
  explicit Walker(SceneSnapshot& s) : s_(s) {}

  // The mask's own drawing first, then the content. Returns where the content reaches.
  Rectangle visit(const DisplayObject& o, const Matrix& m, double alpha) {
    const DisplayObject* mask = o.mask().get();
    if (mask && std::find(masking_.begin(), masking_.end(), mask) != masking_.end()) return {};
    size_t begin = 0;
    const int outerGroup = group_;
    if (mask) {
      const Matrix md = mask->concatenatedMatrix();
      begin = s_.items_.size();
      s_.items_.push_back(Item{Kind::MaskBegin, mask, md});
      if (group_ < 0) group_ = static_cast<int>(begin);
      masking_.push_back(mask);
      withAlpha(*mask, md, 1);
      masking_.pop_back();
    }
    const Rectangle span = withAlpha(o, m, alpha);
    if (mask) {
      s_.items_[begin].span = span;
      s_.items_.push_back(Item{Kind::MaskEnd, mask});
    }
    group_ = outerGroup;
    return span;
  }

 private:
  Rectangle withAlpha(const DisplayObject& o, const Matrix& m, double alpha) {
    const size_t index = s_.items_.size();
    Item item{Kind::Node, &o, m, alpha};
    const Kinds& kinds = kindsOf(o);
    if (kinds.container) {
      item.children = static_cast<const DisplayObjectContainer&>(o).numChildren();
    }
    // A picture is recorded by what it shows: that and its transform (compared above)
    // decide its pixels, so the record never rasterises it, on the stage or off it.
    const auto* art = kinds.art ? static_cast<const VectorArt*>(&o) : nullptr;
    std::shared_ptr<const Raster> raster = art ? nullptr : rasterOf(o, m);
    if (art) {
      item.content = &art->def();
      s_.held_.push_back(art->sharedDef());
      const auto [sx, sy] = art->rasterScales(raster::axisScaleX(m), raster::axisScaleY(m));
      item.resampled = sx > 0 && sy > 0 && !raster::pixelForPixel(sx, sy, m);
      if (sx > 0 && sy > 0 && !item.resampled) {
        // As raster::pattern() places it.
        item.placed = Placement{sx, sy, m.a < 0, m.d < 0, std::round(m.tx), std::round(m.ty)};
      }
    } else if (const Graphics* g = graphicsOf(o)) {
      item.content = g;
      item.stamp = g->changeStamp();
      item.graphics = g;
      item.commands = g->commands().size();
      item.cleared = g->clearStamp();
    } else if (raster) {
      item.content = raster.get();
    } else if (kinds.bitmap) {
      const auto* bmp = static_cast<const Bitmap*>(&o);
      if (const BitmapData* data = bmp->bitmapData.get()) {
        item.content = data;
        item.stamp = data->changeStamp();
      }
      item.flags = (bmp->smoothing ? 1 : 0) | (bmp->pixelSnapping == PixelSnapping::NEVER ? 2 : 0);
      const bool plain = m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0;
      item.resampled = !plain || bmp->pixelSnapping == PixelSnapping::NEVER;
    }
    if (raster) item.resampled = !raster::pixelForPixel(*raster, m);
    item.group = group_;
    item.box = drawnBox(o, m, raster.get());
    if (raster) s_.held_.push_back(std::move(raster));
    s_.items_.push_back(item);

    Rectangle span = item.box;
    if (isLeaf(o)) {
      // drawn in one go
    } else if (alpha >= 1) {
      span = span.unite(children(o, m));
    } else if (const Parts parts = partsOf(o); parts.count == 1 && parts.child) {
      span = span.unite(child(*parts.child, m, alpha));
    } else if (parts.count > 1) {
      // In a group, drawn with alpha as one.
      const int outerGroup = group_;
      if (group_ < 0) group_ = static_cast<int>(index);
      span = span.unite(children(o, m));
      group_ = outerGroup;
    }
    s_.items_[index].span = span;
    s_.items_.push_back(Item{Kind::Leave, &o});
    return span;
  }

  Rectangle children(const DisplayObject& o, const Matrix& m) {
    const Kinds& kinds = kindsOf(o);
    if (kinds.button) {
      const DisplayObject* state = static_cast<const SimpleButton&>(o).currentState();
      return state ? child(*state, m, 1) : Rectangle{};
    }
    Rectangle span;
    if (kinds.container) {
      for (const auto& c : static_cast<const DisplayObjectContainer&>(o).children()) {
        span = span.unite(child(*c, m, 1));
      }
    }
    return span;
  }

  Rectangle child(const DisplayObject& c, const Matrix& parent, double inheritedAlpha) {
    if (!drawn(c)) return {};
    return visit(c, parent.concat(c.transformMatrix()),
                 std::min<double>(c.alpha, 1.0) * inheritedAlpha);
  }

  SceneSnapshot& s_;
  std::vector<const DisplayObject*> masking_;
  int group_ = -1;
};

SceneSnapshot SceneSnapshot::take(const DisplayObject& root) {
  SceneSnapshot s;
  s.retake(root);
  return s;
}

void SceneSnapshot::retake(const DisplayObject& root) {
  items_.clear();
  held_.clear();
  if (root.visible && root.alpha > 0) {
    Walker(*this).visit(root, root.concatenatedMatrix(), std::min<double>(root.alpha, 1.0));
  }
}

namespace {

struct Key {
  const void* object;
  int kind;
  int nth;  // an object masking several others begins a mask once for each
  bool operator==(const Key&) const = default;
};

struct KeyHash {
  size_t operator()(const Key& k) const {
    return std::hash<const void*>()(k.object) ^ (size_t(k.kind) << 1) ^ (size_t(k.nth) << 3);
  }
};

// Positions (into `order`) of a longest run of values that rise: the matched objects that
// kept their order. The others were drawn earlier or later relative to them.
std::vector<bool> keptOrder(const std::vector<int>& order) {
  std::vector<int> tails;  // index into order of the smallest tail of each length
  std::vector<int> previous(order.size(), -1);
  for (size_t i = 0; i < order.size(); ++i) {
    auto at = std::lower_bound(tails.begin(), tails.end(), order[i],
                               [&](int t, int value) { return order[t] < value; });
    if (at != tails.begin()) previous[i] = *(at - 1);
    if (at == tails.end()) {
      tails.push_back(static_cast<int>(i));
    } else {
      *at = static_cast<int>(i);
    }
  }
  std::vector<bool> kept(order.size(), false);
  for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = previous[i]) kept[i] = true;
  return kept;
}

}  // namespace

// Where the lines added to a drawing that changed in nothing else can reach.
std::optional<Rectangle> SceneSnapshot::linesAdded(const Item& was, const Item& now,
                                                   const KeepsDrawing& keepsDrawing) {
  const Matrix& a = was.m;
  const Matrix& b = now.m;
  const bool same = a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx &&
                    a.ty == b.ty && was.alpha == now.alpha && was.children == now.children &&
                    was.content == now.content && was.flags == now.flags;
  if (!same || !now.graphics || was.cleared != now.cleared || now.commands < was.commands) {
    return std::nullopt;
  }
  const auto* owner = static_cast<const DisplayObject*>(now.object);
  if (!keepsDrawing(*owner, *now.graphics, now.m)) return std::nullopt;
  return appendedReach(*now.graphics, was.commands, now.m);
}

std::vector<Rectangle> SceneSnapshot::damage(const SceneSnapshot& before,
                                             const SceneSnapshot& after,
                                             const KeepsDrawing& keepsDrawing) {
  std::vector<Rectangle> out;
  const auto add = [&](const Rectangle& r) {
    if (!r.isEmpty()) out.push_back(r);
  };
  // What an item's presence or place in the drawing order reaches.
  const auto reach = [](const Item& i) { return i.kind == Kind::Node ? i.box : i.span; };
  const auto drawsSomething = [](const Item& i) {
    return i.kind == Kind::Node || i.kind == Kind::MaskBegin;
  };

  // Most frames draw the same objects in the same order as the last: each item then
  // matches the one in its place, found without looking anything up.
  const bool samePlaces = before.items_.size() == after.items_.size() &&
                          std::equal(before.items_.begin(), before.items_.end(),
                                     after.items_.begin(), [](const Item& a, const Item& b) {
                                       return a.kind == b.kind && a.object == b.object;
                                     });
  std::unordered_map<Key, int, KeyHash> earlier;
  if (!samePlaces) {
    std::unordered_map<Key, int, KeyHash> seen;
    for (size_t i = 0; i < before.items_.size(); ++i) {
      const Item& item = before.items_[i];
      if (!drawsSomething(item)) continue;
      int& n = seen[Key{item.object, int(item.kind), 0}];
      earlier[Key{item.object, int(item.kind), n++}] = static_cast<int>(i);
    }
  }

  std::vector<bool> matchedBefore(before.items_.size(), samePlaces);
  std::vector<int> order;       // for each matched item of `after`, its index in `before`
  std::vector<int> orderAfter;  // and its index in `after`
  std::unordered_map<Key, int, KeyHash> seen;
  for (size_t j = 0; j < after.items_.size(); ++j) {
    const Item& now = after.items_[j];
    if (!drawsSomething(now)) continue;
    int matched = static_cast<int>(j);
    if (!samePlaces) {
      int& n = seen[Key{now.object, int(now.kind), 0}];
      const auto found = earlier.find(Key{now.object, int(now.kind), n++});
      if (found == earlier.end()) {
        add(reach(now));  // newly drawn
        continue;
      }
      matched = found->second;
      matchedBefore[matched] = true;
      order.push_back(matched);
      orderAfter.push_back(static_cast<int>(j));
    }
    const Item& was = before.items_[matched];
    if (now.kind != Kind::Node) continue;  // a moved mask is seen in its own drawing
    const bool grouping = now.alpha < 1 || was.alpha < 1;
    if (now.alpha != was.alpha || (grouping && now.children != was.children)) {
      // Everything under it is drawn with another alpha, or grouped otherwise.
      add(was.span);
      add(now.span);
    } else if (now == was && (now.placed || now.box == was.box)) {
      // A picture on the same pixels is drawn the same, whatever its box, which bounds
      // them from the exact transform.
      continue;
    } else if (const auto added = linesAdded(was, now, keepsDrawing)) {
      add(*added);
    } else {
      add(was.box);
      add(now.box);
    }
  }
  for (size_t i = 0; i < before.items_.size(); ++i) {
    if (drawsSomething(before.items_[i]) && !matchedBefore[i]) add(reach(before.items_[i]));
  }
  const std::vector<bool> kept = keptOrder(order);
  for (size_t k = 0; k < order.size(); ++k) {
    if (kept[k]) continue;
    add(reach(before.items_[order[k]]));
    add(reach(after.items_[orderAfter[k]]));
  }
  return out;
}

SceneSnapshot::Drawing SceneSnapshot::firstDrawnIn(const PixelRect& area) const {
  for (const Item& i : items_) {
    // Boxes bound what each object draws: one apart from the area leaves it as it was.
    const Rectangle& b = i.box;
    if (b.isEmpty() || b.x >= area.x1 || b.right() <= area.x0 || b.y >= area.y1 ||
        b.bottom() <= area.y0) {
      continue;
    }
    if (i.kind != Kind::Node || i.group >= 0 || i.alpha < 1) return {};
    return {static_cast<const DisplayObject*>(i.object), i.m};
  }
  return {};
}

std::vector<PixelRect> SceneSnapshot::wholeResampled(std::vector<PixelRect> rects, int width,
                                                     int height) const {
  const auto touches = [](const PixelRect& p, const Rectangle& r) {
    return !r.isEmpty() && r.x < p.x1 && r.right() > p.x0 && r.y < p.y1 && r.bottom() > p.y0;
  };
  const auto whole = [&](const Item& i) {
    if (i.group < 0) return i.box;
    const Item& g = items_[i.group];
    if (g.kind == Kind::Node) return g.span;
    return g.span.unite(items_[i.group + 1].span);  // a mask's begin, then the mask
  };
  bool any = false;
  for (const Item& i : items_) {
    if (!i.resampled) continue;
    for (const PixelRect& p : rects) any = any || touches(p, i.box);
  }
  if (!any) return rects;
  std::vector<Rectangle> areas;
  for (const PixelRect& p : rects) {
    areas.push_back({double(p.x0), double(p.y0), double(p.width()), double(p.height())});
  }
  for (bool grown = true; grown;) {
    grown = false;
    Rectangle all;
    for (const Rectangle& a : areas) all = all.unite(a);
    areas = {all};
    const std::vector<PixelRect> one = mergeDamage(areas, width, height);
    if (one.empty()) return one;
    for (const Item& i : items_) {
      if (!i.resampled || !touches(one.front(), i.box)) continue;
      const std::vector<PixelRect> with = mergeDamage({all, whole(i)}, width, height);
      if (with.size() != 1 || !(with.front() == one.front())) {
        areas.push_back(whole(i));
        grown = true;
      }
    }
    if (!grown) return one;
  }
  return rects;
}

}  // namespace platform
