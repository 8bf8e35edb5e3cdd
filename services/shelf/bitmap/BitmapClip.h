#pragma once

#include <memory>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/render/Bitmap.h"
#include "services/shelf/bitmap/BitmapAsset.h"

namespace org::tuv::utils {

// A sprite that shows one of several embedded pictures, chosen by frame number (from 1),
// placed so that the sprite's origin lies at the chosen anchor of the picture.
class BitmapClip : public platform::Sprite {
 public:
  // Anchors: where the origin lies on the picture.
  static constexpr int LEFT = 1;        // left edge, half height
  static constexpr int CENTER = 2;      // centre
  static constexpr int RIGHT = 3;       // right edge, half height
  static constexpr int TOP_LEFT = 4;    // top-left corner
  static constexpr int TOP_CENTER = 5;  // top edge, half width
  static constexpr int TOP_RIGHT = 6;   // top-right corner

  // Shows frame 1, centred and smoothed.
  explicit BitmapClip(std::vector<BitmapAsset> frames);

  // Places the picture on show at the anchor and keeps the anchor for later frames; a
  // value that is no anchor changes nothing.
  void align(int anchor);
  // Replaces the picture on show by a new instance of that frame's picture. A frame
  // outside 1 to total() is refused with a trace line.
  void gotoAndStop(int frame);

  int total();
  bool smoothing() const { return _smoothing; }
  // For pictures made by later gotoAndStop calls; the one on show stays as it is.
  void setSmoothing(bool value) { _smoothing = value; }
  int curentFrame() const { return _curentFrame; }
  // Only the number changes.
  void setCurentFrame(int value) { _curentFrame = value; }
  int curentAlign() const { return _curentAlign; }
  // Only the number changes; the next gotoAndStop applies it.
  void setCurentAlign(int value) { _curentAlign = value; }

  // The picture on show (tests).
  platform::Bitmap* bitmap() const { return _bitmap.get(); }

 private:
  std::shared_ptr<platform::Bitmap> _bitmap;
  std::vector<BitmapAsset> _frames;
  int _curentFrame = 0;
  int _total = 0;
  int _curentAlign = CENTER;
  bool _smoothing = true;
};

}  // namespace org::tuv::utils
