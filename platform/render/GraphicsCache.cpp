#include "platform/render/GraphicsCache.h"

#include <cmath>

#include "platform/render/GraphicsPainter.h"

namespace platform {

namespace {

bool sameOwner(const std::weak_ptr<void>& x, const std::weak_ptr<void>& y) {
  return !x.owner_before(y) && !y.owner_before(x);
}

constexpr uint64_t kKeepFrames = 300;

}  // namespace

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
    it->second.revision = g.revision() + 1;  // stale
  }
  Entry& e = it->second;
  e.lastUsed = frame_;
  constexpr double eps = 1e-9;
  if (e.revision == g.revision() && std::abs(e.a - device.a) < eps &&
      std::abs(e.b - device.b) < eps && std::abs(e.c - device.c) < eps &&
      std::abs(e.d - device.d) < eps) {
    return e.raster.get();
  }
  e.revision = g.revision();
  e.a = device.a;
  e.b = device.b;
  e.c = device.c;
  e.d = device.d;
  e.raster.reset();

  // The drawing under the linear part only; the blit adds the translation in whole pixels.
  const Matrix linear{device.a, device.b, device.c, device.d, 0, 0};
  const Rectangle local = g.bounds(true);
  if (local.width <= 0 && local.height <= 0) return nullptr;
  const Rectangle box = linear.transformRect(local);
  // Room for antialiasing, and for caps and miters that the bounds leave out.
  const double pad = 2 + 2 * std::max(raster::axisScaleX(device), raster::axisScaleY(device));
  const int ox = static_cast<int>(std::floor(box.x - pad));
  const int oy = static_cast<int>(std::floor(box.y - pad));
  const int w = static_cast<int>(std::ceil(box.right() + pad)) - ox;
  const int h = static_cast<int>(std::ceil(box.bottom() + pad)) - oy;
  constexpr long kMaxPixels = 4096L * 4096L;
  if (static_cast<long>(w) * h > kMaxPixels) return nullptr;
  cairo_surface_t* s = raster::newSurface(w, h);
  if (!s) return nullptr;
  cairo_t* cr = cairo_create(s);
  cairo_translate(cr, -ox, -oy);
  cairo_matrix_t m;
  cairo_matrix_init(&m, device.a, device.b, device.c, device.d, 0, 0);
  cairo_transform(cr, &m);
  paintGraphics(cr, g);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  // Scale 1: the raster is already in device orientation; the blit adds the translation.
  e.raster = std::make_unique<Raster>(s, 1.0, 1.0, ox, oy);
  return e.raster.get();
}

void GraphicsCache::endFrame() {
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.watch.expired() || frame_ - it->second.lastUsed > kKeepFrames) {
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
