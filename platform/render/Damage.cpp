#include "platform/render/Damage.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Each rectangle drawn costs a pass over the culling and a little setting up: two apart by
// less than this many pixels of waste are drawn as one.
constexpr long kSmallGain = 64 * 64;
constexpr size_t kMaxRects = 8;
// Past this many areas, merging them pairwise costs more than it saves.
constexpr size_t kManyAreas = 128;
// Damage over this share of the image is drawn as the whole image.
constexpr double kMostOfImage = 0.6;

PixelRect unite(const PixelRect& a, const PixelRect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

long overlap(const PixelRect& a, const PixelRect& b) {
  const PixelRect i{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1),
                    std::min(a.y1, b.y1)};
  return i.isEmpty() ? 0 : i.area();
}

// Pixels the union covers that neither rectangle did.
long waste(const PixelRect& a, const PixelRect& b) {
  return unite(a, b).area() - a.area() - b.area() + overlap(a, b);
}

}  // namespace

std::vector<PixelRect> mergeDamage(const std::vector<Rectangle>& areas, int width, int height) {
  std::vector<PixelRect> rects;
  for (const Rectangle& r : areas) {
    if (r.isEmpty() || !std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
        !std::isfinite(r.height)) {
      continue;
    }
    PixelRect p{static_cast<int>(std::max(0.0, std::floor(r.x))),
                static_cast<int>(std::max(0.0, std::floor(r.y))),
                static_cast<int>(std::min<double>(width, std::ceil(r.right()))),
                static_cast<int>(std::min<double>(height, std::ceil(r.bottom())))};
    if (!p.isEmpty()) rects.push_back(p);
  }
  if (rects.empty()) return rects;
  const PixelRect whole{0, 0, width, height};
  if (rects.size() > kManyAreas) {
    PixelRect all = rects.front();
    for (const PixelRect& r : rects) all = unite(all, r);
    rects = {all};
  }
  // Merge while some pair overlaps or costs little to draw as one; then, while too many
  // are left, the pair whose union wastes least.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < rects.size() && !merged; ++i) {
      for (size_t j = i + 1; j < rects.size(); ++j) {
        if (overlap(rects[i], rects[j]) > 0 || waste(rects[i], rects[j]) <= kSmallGain) {
          rects[i] = unite(rects[i], rects[j]);
          rects.erase(rects.begin() + static_cast<long>(j));
          merged = true;
          break;
        }
      }
    }
  }
  while (rects.size() > kMaxRects) {
    size_t bi = 0, bj = 1;
    long best = -1;
    for (size_t i = 0; i < rects.size(); ++i) {
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const long w = waste(rects[i], rects[j]);
        if (best < 0 || w < best) best = w, bi = i, bj = j;
      }
    }
    rects[bi] = unite(rects[bi], rects[bj]);
    rects.erase(rects.begin() + static_cast<long>(bj));
  }
  long total = 0;
  for (const PixelRect& r : rects) total += r.area();
  if (total > kMostOfImage * whole.area()) return {whole};
  return rects;
}

}  // namespace platform
