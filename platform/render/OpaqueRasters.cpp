/*
 * Answers whether an area of a raster is wholly opaque by scanning the raster once and keeping
 * each row's longest run of fully opaque pixels. The record is keyed by the raster's address and
 * checked against a weak pointer, and covers tests the area row by row against the runs.
 */
#include "platform/render/OpaqueRasters.h"

#include <cstdint>

namespace platform {

namespace {

// A few pictures cover damaged areas; past this many entries, those of dropped rasters go.
constexpr size_t kPruneAt = 64;

}  // namespace

bool OpaqueRasters::covers(const std::shared_ptr<const Raster>& raster, const PixelRect& area) {
  if (!raster || area.isEmpty() || area.x0 < 0 || area.y0 < 0 || area.x1 > raster->width() ||
      area.y1 > raster->height()) {
    return false;
  }
  auto it = entries_.find(raster.get());
  // A raster freed and replaced at the same address no longer matches the weak pointer, so its
  // stale record goes.
  if (it != entries_.end() && it->second.raster.lock() != raster) {
    entries_.erase(it);  // a raster made where a dropped one was
    it = entries_.end();
  }
  if (it == entries_.end()) {
    if (entries_.size() >= kPruneAt) {
      std::erase_if(entries_, [](const auto& e) { return e.second.raster.expired(); });
    }
    it = entries_.emplace(raster.get(), Entry{raster, opaqueRows(*raster)}).first;
  }
  const auto& rows = it->second.rows;
  for (int y = area.y0; y < area.y1; ++y) {
    // Only the longest run is kept, so with a run [2, 10) an area spanning x 3 to 8 passes and one
    // spanning 1 to 8 fails.
    if (rows[y].first > area.x0 || rows[y].second < area.x1) return false;
  }
  return true;
}

std::vector<std::pair<int, int>> OpaqueRasters::opaqueRows(const Raster& r) {
  cairo_surface_flush(r.surface);
  const unsigned char* data = cairo_image_surface_get_data(r.surface);
  const int stride = cairo_image_surface_get_stride(r.surface);
  const int w = r.width(), h = r.height();
  std::vector<std::pair<int, int>> rows(h, {0, 0});
  // Without data or in another format every row stays {0, 0}, which fails any non-empty area.
  if (!data || cairo_image_surface_get_format(r.surface) != CAIRO_FORMAT_ARGB32) return rows;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<long>(y) * stride);
    for (int x = 0; x < w;) {
      if ((row[x] >> 24) != 0xFF) {
        ++x;
        continue;
      }
      const int first = x;
      while (x < w && (row[x] >> 24) == 0xFF) ++x;
      if (x - first > rows[y].second - rows[y].first) rows[y] = {first, x};
    }
  }
  return rows;
}

}  // namespace platform
