#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Geometry.h"

namespace testing_support {

// Where a picture really leaves paint, as against the box its art declares: the object is
// drawn as it is placed (position, scale, mirroring) on a transparent canvas of w by h,
// and every pixel at least half opaque counts.
class Ink {
 public:
  Ink(std::shared_ptr<platform::DisplayObject> placed, int w, int h);
  // The paint of a screen as it stands in its own space, with only `shown` of its
  // children visible (the others are hidden while it is drawn).
  Ink(platform::DisplayObjectContainer& screen, const platform::DisplayObject* shown, int w, int h);

  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < w_ && y < h_ && mask_[size_t(y * w_ + x)];
  }
  // The box of the painted pixels; empty (width 0) when nothing is painted.
  platform::Rectangle bounds() const;
  // Whether some painted pixel of this lies within `gap` pixels of one of `other`.
  bool near(const Ink& other, int gap) const;

 private:
  void read(const platform::DisplayObject& source);

  int w_, h_;
  std::vector<uint8_t> mask_;
  int x0_ = w_, y0_ = h_, x1_ = -1, y1_ = -1;  // the painted pixels' corners
};

}  // namespace testing_support
