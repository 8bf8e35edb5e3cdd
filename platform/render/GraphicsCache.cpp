#include "platform/render/GraphicsCache.h"

#include <cmath>

namespace platform {

namespace {

bool sameOwner(const std::weak_ptr<void>& x, const std::weak_ptr<void>& y) {
  return !x.owner_before(y) && !y.owner_before(x);
}

constexpr uint64_t kKeepFrames = 300;

}  // namespace

bool GraphicsCache::sameLinear(const Entry& e, const Matrix& device) {
  constexpr double eps = 1e-9;
  return std::abs(e.a - device.a) < eps && std::abs(e.b - device.b) < eps &&
         std::abs(e.c - device.c) < eps && std::abs(e.d - device.d) < eps;
}

const Raster* GraphicsCache::get(const DisplayObject& owner, const Graphics& g,
                                 const Matrix& device) {
  auto watch = owner.watch();
  auto it = entries_.find(&g);
  if (it != entries_.end() && (it->second.watch.expired() || !sameOwner(it->second.watch, watch))) {
    entries_.erase(it);
    it = entries_.end();
  }
  if (it == entries_.end()) {
    it = entries_.emplace(&g, Entry{}).first;
    it->second.watch = watch;
  }
  Entry& e = it->second;
  e.lastUsed = frame_;
  const bool sameLinear = e.raster && GraphicsCache::sameLinear(e, device);
  if (sameLinear && e.revision == g.revision()) return e.raster.get();
  // The drawing under the linear part only; the blit adds the translation in whole pixels.
  const Matrix linear{device.a, device.b, device.c, device.d, 0, 0};
  if (sameLinear && append(e, g, linear)) return e.raster.get();
  rasterise(e, g, linear, sameLinear);
  return e.raster.get();
}

bool GraphicsCache::keepsRaster(const DisplayObject& owner, const Graphics& g,
                                const Matrix& device) const {
  const auto it = entries_.find(&g);
  if (it == entries_.end()) return false;
  const Entry& e = it->second;
  if (!e.raster || e.watch.expired() || !sameOwner(e.watch, owner.watch())) return false;
  if (!sameLinear(e, device)) return false;
  if (e.revision == g.revision()) return true;
  return fits(e, g, device) && appendable(g, e.tail);
}

bool GraphicsCache::fits(const Entry& e, const Graphics& g, const Matrix& linear) const {
  // Only additions since the raster was made: a clear would show as a revision step that
  // added no command.
  const size_t count = g.commands().size();
  if (count < e.tail.commands || g.revision() - e.revision != count - e.tail.commands) return false;
  const Rectangle box =
      Matrix{linear.a, linear.b, linear.c, linear.d, 0, 0}.transformRect(g.bounds(true));
  const Raster& r = *e.raster;
  return !(box.x < r.originX + 1 || box.y < r.originY + 1 ||
           box.right() > r.originX + r.width() - 1 || box.bottom() > r.originY + r.height() - 1);
}

bool GraphicsCache::append(Entry& e, const Graphics& g, const Matrix& linear) {
  if (!fits(e, g, linear)) return false;
  const Raster& r = *e.raster;
  cairo_t* cr = cairo_create(r.surface);
  cairo_translate(cr, -r.originX, -r.originY);
  cairo_matrix_t m;
  cairo_matrix_init(&m, linear.a, linear.b, linear.c, linear.d, 0, 0);
  cairo_transform(cr, &m);
  const bool done = appendGraphics(cr, g, e.tail);
  cairo_destroy(cr);
  if (!done) return false;
  cairo_surface_flush(r.surface);
  e.revision = g.revision();
  return true;
}

void GraphicsCache::rasterise(Entry& e, const Graphics& g, const Matrix& linear, bool growing) {
  e.revision = g.revision();
  e.a = linear.a;
  e.b = linear.b;
  e.c = linear.c;
  e.d = linear.d;
  e.raster.reset();
  e.tail = {};
  const Rectangle local = g.bounds(true);
  if (local.width <= 0 && local.height <= 0) return;
  const Rectangle box = linear.transformRect(local);
  // Room for antialiasing, for caps and miters that the bounds leave out, and for a
  // drawing that keeps growing to grow into.
  const double scale = std::max(raster::axisScaleX(linear), raster::axisScaleY(linear));
  double pad = 2 + scale * g.strokeOverhang();
  if (growing) pad += std::max(64.0, std::max(box.width, box.height) / 4);
  const int ox = static_cast<int>(std::floor(box.x - pad));
  const int oy = static_cast<int>(std::floor(box.y - pad));
  const int w = static_cast<int>(std::ceil(box.right() + pad)) - ox;
  const int h = static_cast<int>(std::ceil(box.bottom() + pad)) - oy;
  constexpr long kMaxPixels = 4096L * 4096L;
  if (static_cast<long>(w) * h > kMaxPixels) return;
  cairo_surface_t* s = raster::newSurface(w, h);
  if (!s) return;
  cairo_t* cr = cairo_create(s);
  cairo_translate(cr, -ox, -oy);
  cairo_matrix_t m;
  cairo_matrix_init(&m, linear.a, linear.b, linear.c, linear.d, 0, 0);
  cairo_transform(cr, &m);
  e.tail = paintGraphics(cr, g);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  // Scale 1: the raster is already in device orientation; the blit adds the translation.
  e.raster = std::make_unique<Raster>(s, 1.0, 1.0, ox, oy);
}

void GraphicsCache::endFrame() {
  ++frame_;
  // The rasters of objects gone (a screen left) go at once: kept until the next sweep, a
  // headless run, which draws only for its screenshots, would hold every screen's for a
  // dozen visits. Those of objects alive but not drawn go after a while.
  const bool sweep = frame_ % 60 == 0;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.watch.expired() || (sweep && frame_ - it->second.lastUsed > kKeepFrames)) {
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
