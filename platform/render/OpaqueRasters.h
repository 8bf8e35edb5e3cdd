#pragma once

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/display/Raster.h"
#include "platform/render/Damage.h"

namespace platform {

// Where rasters are fully opaque, found once per raster: a picture drawn over the whole of
// an area at full opacity hides what was there, so the area need not be cleared first.
// Rasters of pictures and text never change once made.
class OpaqueRasters {
 public:
  // Whether every pixel of `area` (in the raster's own pixels) lies in it and is opaque.
  bool covers(const std::shared_ptr<const Raster>& raster, const PixelRect& area);

 private:
  struct Entry {
    std::weak_ptr<const Raster> raster;
    // Each row's longest run of opaque pixels, [first, last).
    std::vector<std::pair<int, int>> rows;
  };
  static std::vector<std::pair<int, int>> opaqueRows(const Raster& r);

  std::unordered_map<const Raster*, Entry> entries_;
};

}  // namespace platform
