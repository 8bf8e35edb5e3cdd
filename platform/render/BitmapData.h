#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/ChangeStamp.h"
#include "platform/display/Geometry.h"

namespace platform {

class DisplayObject;

// A picture in memory. Pixels are read and written as unmultiplied 32-bit ARGB (alpha in
// the top byte) and kept premultiplied, ready to be drawn, so a colour under an alpha
// below 255 may come back slightly rounded.
class BitmapData {
 public:
  // A size of 0 or below, or above 8191 on a side, is an ArgumentError.
  BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
  ~BitmapData();
  BitmapData(const BitmapData&) = delete;
  BitmapData& operator=(const BitmapData&) = delete;

  // 0 once disposed.
  int width() const { return width_; }
  int height() const { return height_; }
  bool transparent() const { return transparent_; }
  Rectangle rect() const {
    return {0, 0, static_cast<double>(width_), static_cast<double>(height_)};
  }

  // Draws the object as it looks in its own space, its origin at the bitmap's top-left
  // corner: its own position, scale, rotation, alpha and visibility play no part. What
  // falls outside the bitmap is cut off.
  void draw(const DisplayObject& source);
  // Draws the source as draw() does, but only once its pixels are first wanted (to show,
  // read, write or draw on them): a picture made ahead for a panel that may never open
  // holds no memory till then. Until that moment the source must not change; it is kept.
  void drawWhenWanted(std::shared_ptr<const DisplayObject> source);

  // The pixels of the part of rect inside the bitmap, row by row.
  std::vector<uint32_t> getVector(const Rectangle& rect) const;
  // Writes the pixels of rect (clipped to the bitmap) row by row from the vector; fewer
  // elements than pixels is a RangeError, and nothing is written.
  void setVector(const Rectangle& rect, const std::vector<uint32_t>& pixels);
  // 0 outside the bitmap.
  uint32_t getPixel32(int x, int y) const;

  // Frees the pixels. A disposed bitmap draws nothing, and drawing into it, reading or
  // writing its pixels is an ArgumentError.
  void dispose();

  // The pixels for drawing; null once disposed.
  cairo_surface_t* surface() const {
    if (pending_) drawPending();
    return surface_;
  }
  // Changes whenever the pixels do, and differs between any two bitmaps.
  uint64_t changeStamp() const { return stamp_; }

 private:
  struct Span {
    int x0, y0, x1, y1;
  };
  Span clip(const Rectangle& r) const;
  void requireLive() const;
  // Draws the source drawWhenWanted() keeps: the pixels it stands for, already stamped.
  void drawPending() const;
  void paint(const DisplayObject& source) const;

  cairo_surface_t* surface_ = nullptr;
  mutable std::shared_ptr<const DisplayObject> pending_;
  int width_ = 0;
  int height_ = 0;
  bool transparent_ = true;
  uint64_t stamp_ = nextChangeStamp();
};

}  // namespace platform
