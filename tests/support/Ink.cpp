/*
 * Renders a display object onto a w by h transparent bitmap and keeps one byte per pixel that is
 * at least half opaque. It also tracks the bounding box of those pixels. near() compares two such
 * masks pixel by pixel, after a quick box test.
 */
#include "tests/support/Ink.h"

#include <algorithm>

#include "platform/display/Sprite.h"
#include "platform/render/BitmapData.h"

namespace testing_support {

Ink::Ink(std::shared_ptr<platform::DisplayObject> placed, int w, int h)
    : w_(w), h_(h), mask_(size_t(w) * size_t(h), 0) {
  auto canvas = std::make_shared<platform::Sprite>();
  canvas->addChild(placed);
  // The object is drawn inside a throwaway sprite so its own position, scale and mirroring apply,
  // then taken out again so the sprite keeps no child.
  read(*canvas);
  canvas->removeChild(placed.get());
}

Ink::Ink(platform::DisplayObjectContainer& screen, const platform::DisplayObject* shown, int w,
         int h)
    : w_(w), h_(h), mask_(size_t(w) * size_t(h), 0) {
  // Each child's visibility is saved by index and restored after drawing, so the screen's child
  // list must not change in between.
  std::vector<bool> was;
  for (int i = 0; i < screen.numChildren(); ++i) {
    auto* child = screen.getChildAt(i);
    was.push_back(child->visible);
    child->visible = child == shown;
  }
  read(screen);
  for (int i = 0; i < screen.numChildren(); ++i) screen.getChildAt(i)->visible = was[size_t(i)];
}

void Ink::read(const platform::DisplayObject& source) {
  platform::BitmapData bitmap(w_, h_, true, 0);
  bitmap.draw(source);
  const auto pixels = bitmap.getVector(bitmap.rect());
  // Alpha is the top byte of each 0xAARRGGBB pixel; 0x80 and above counts as paint, 0x7F does not.
  for (size_t i = 0; i < pixels.size(); ++i) mask_[i] = (pixels[i] >> 24) >= 128;
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      if (!at(x, y)) continue;
      x0_ = std::min(x0_, x), x1_ = std::max(x1_, x);
      y0_ = std::min(y0_, y), y1_ = std::max(y1_, y);
    }
  }
}

platform::Rectangle Ink::bounds() const {
  // x1_ stays -1 until a painted pixel is found, so it marks an empty mask.
  if (x1_ < 0) return {};
  return {double(x0_), double(y0_), double(x1_ - x0_ + 1), double(y1_ - y0_ + 1)};
}

bool Ink::near(const Ink& other, int gap) const {
  // Quick reject: if the boxes, grown by gap, do not overlap, no two pixels can be near.
  if (x1_ < 0 || other.x1_ < 0 || x0_ - gap > other.x1_ || other.x0_ > x1_ + gap ||
      y0_ - gap > other.y1_ || other.y0_ > y1_ + gap) {
    return false;
  }
  for (int y = y0_; y <= y1_; ++y) {
    for (int x = x0_; x <= x1_; ++x) {
      if (!at(x, y)) continue;
      // Each painted pixel scans a square of side 2*gap+1 in the other mask; at() is false off the
      // canvas, so no clamping is needed.
      for (int dy = -gap; dy <= gap; ++dy) {
        for (int dx = -gap; dx <= gap; ++dx) {
          if (other.at(x + dx, y + dy)) return true;
        }
      }
    }
  }
  return false;
}

}  // namespace testing_support
