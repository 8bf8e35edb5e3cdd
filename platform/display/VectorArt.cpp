#include "platform/display/VectorArt.h"

#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdio>
#include <list>
#include <unordered_map>
#include <unordered_set>

#include "platform/system/RegularFile.h"

namespace platform {

namespace {

// Rasters of every picture at every scale in use. A raster an object still shows stays
// alive through its shared_ptr and in the cache, so its other instances share it; of the
// rasters nothing shows any more (a screen left, a scale a tween has passed) only the most
// recently used stay, within small budgets, and a file none of them comes from is
// forgotten too. The rest go as soon as a new raster is made.
class ArtCache {
 public:
  static ArtCache& instance() {
    static ArtCache cache;
    return cache;
  }

  std::shared_ptr<const Raster> get(const ArtDef& def, double sx, double sy) {
    const std::string key = keyOf(def, sx, sy);
    if (auto it = index_.find(key); it != index_.end()) {
      lru_.splice(lru_.end(), lru_, it->second);
      return it->second->raster;
    }
    trim();
    auto r = rasterise(def, sx, sy);
    if (!r) return nullptr;
    lru_.push_back({key, def.file, r});
    index_[key] = std::prev(lru_.end());
    return r;
  }

  // Lets go of the least recently used rasters that nothing shows beyond the budgets, and
  // of the parsed files no kept raster comes from.
  void trim() {
    std::unordered_set<std::string> shown;
    for (const Item& item : lru_) {
      if (item.raster.use_count() > 1) shown.insert(item.file);
    }
    size_t idle = 0, otherScales = 0;
    for (auto it = lru_.rbegin(); it != lru_.rend();) {
      if (it->raster.use_count() > 1) {
        ++it;
        continue;
      }
      const bool ofShown = shown.count(it->file) > 0;
      size_t& spent = ofShown ? otherScales : idle;
      spent += it->raster->bytes();
      if (spent <= (ofShown ? kOtherScalesBudget : kIdleBudget)) {
        ++it;
        continue;
      }
      index_.erase(it->key);
      it = std::make_reverse_iterator(lru_.erase(std::next(it).base()));
    }
    std::unordered_set<std::string> kept;
    for (const Item& item : lru_) kept.insert(item.file);
    for (auto it = handles_.begin(); it != handles_.end();) {
      if (kept.count(it->first)) {
        ++it;
        continue;
      }
      if (it->second) g_object_unref(it->second);
      it = handles_.erase(it);
    }
  }

  size_t bytes() const {
    size_t total = 0;
    for (const Item& item : lru_) total += item.raster->bytes();
    return total;
  }

  void clear() {
    lru_.clear();
    index_.clear();
    for (auto& [file, h] : handles_) {
      if (h) g_object_unref(h);
    }
    handles_.clear();
  }

  uint64_t count = 0;

 private:
  // Rasters of pictures no longer shown (a screen left): a little, for a quick way back.
  static constexpr size_t kIdleBudget = size_t{1} << 20;
  // Other scales of pictures still shown: what a looping scale animation comes back to.
  static constexpr size_t kOtherScalesBudget = size_t{8} << 20;
  static constexpr size_t kMaxFileBytes = size_t{16} << 20;

  struct Item {
    std::string key;
    std::string file;
    std::shared_ptr<const Raster> raster;
  };

  static std::string keyOf(const ArtDef& def, double sx, double sy) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "|%.4f,%.4f,%.4f,%.4f|%.6f,%.6f", def.bounds.x, def.bounds.y,
                  def.bounds.width, def.bounds.height, sx, sy);
    return def.file + buf;
  }

  // The parsed document, or null (reported once) when the file is missing or broken.
  RsvgHandle* handle(const std::string& file) {
    if (auto it = handles_.find(file); it != handles_.end()) return it->second;
    // Only a regular file of a sane size: a link to a device must not hang or fill memory.
    std::string bytes, why;
    RsvgHandle* h = nullptr;
    if (!readRegularFile(file, kMaxFileBytes, bytes, why)) {
      std::fprintf(stderr, "vector art: %s\n", why.c_str());
    } else {
      GError* err = nullptr;
      h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(),
                                    &err);
      if (!h) {
        std::fprintf(stderr, "vector art: cannot read %s: %s\n", file.c_str(),
                     err ? err->message : "unknown error");
      }
      if (err) g_error_free(err);
    }
    handles_[file] = h;
    return h;
  }

  std::shared_ptr<const Raster> rasterise(const ArtDef& def, double sx, double sy) {
    const Rectangle& b = def.bounds;
    if (b.isEmpty() || !(sx > 0) || !(sy > 0)) return nullptr;
    RsvgHandle* h = handle(def.file);
    if (!h) return nullptr;
    const int ox = static_cast<int>(std::floor(b.x * sx));
    const int oy = static_cast<int>(std::floor(b.y * sy));
    const int w = static_cast<int>(std::ceil(b.right() * sx)) - ox;
    const int hgt = static_cast<int>(std::ceil(b.bottom() * sy)) - oy;
    cairo_surface_t* s = raster::newSurface(w, hgt);
    if (!s) return nullptr;
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, -ox, -oy);
    cairo_scale(cr, sx, sy);
    const RsvgRectangle viewport{b.x, b.y, b.width, b.height};
    GError* err = nullptr;
    if (!rsvg_handle_render_document(h, cr, &viewport, &err)) {
      std::fprintf(stderr, "vector art: cannot draw %s: %s\n", def.file.c_str(),
                   err ? err->message : "unknown error");
      if (err) g_error_free(err);
    }
    cairo_destroy(cr);
    cairo_surface_flush(s);
    ++count;
    return std::make_shared<const Raster>(s, sx, sy, ox, oy);
  }

  std::list<Item> lru_;
  std::unordered_map<std::string, std::list<Item>::iterator> index_;
  std::unordered_map<std::string, RsvgHandle*> handles_;
};

// The largest raster side; beyond it the picture is rasterised smaller and scaled up.
constexpr double kMaxRasterSide = 4096;

}  // namespace

VectorArt::VectorArt(std::shared_ptr<const ArtDef> def)
    : def_(def ? std::move(def) : std::make_shared<const ArtDef>()) {}

std::shared_ptr<const Raster> VectorArt::raster(double scaleX, double scaleY) const {
  double sx = raster::quantiseScale(scaleX), sy = raster::quantiseScale(scaleY);
  if (sx <= 0 || sy <= 0) return nullptr;
  const double side = std::max(def_->bounds.width * sx, def_->bounds.height * sy);
  if (side > kMaxRasterSide) {
    const double f = kMaxRasterSide / side;
    sx = raster::quantiseScale(sx * f * 0.99);
    sy = raster::quantiseScale(sy * f * 0.99);
  }
  if (last_ && last_->scaleX == sx && last_->scaleY == sy) return last_;
  last_ = ArtCache::instance().get(*def_, sx, sy);
  return last_;
}

bool VectorArt::hitTestLocal(Point local) const {
  if (!def_->bounds.contains(local.x, local.y)) return false;
  auto r = last_ ? last_ : raster(1, 1);
  // A few levels above nothing, so antialiased fringes do not catch taps.
  return r && r->alphaAt(local) > 8;
}

uint64_t VectorArt::rasterisations() {
  return ArtCache::instance().count;
}

void VectorArt::clearCache() {
  ArtCache::instance().clear();
}

void VectorArt::trimCache() {
  ArtCache::instance().trim();
}

size_t VectorArt::cachedBytes() {
  return ArtCache::instance().bytes();
}

}  // namespace platform
