/*
 * Shows one of a list of embedded pictures, picked by frame number from 1. gotoAndStop swaps in a
 * fresh Bitmap made from that frame's asset, then align offsets it so that the sprite's origin
 * sits at the stored anchor.
 */
#include "services/shelf/bitmap/BitmapClip.h"

#include <string>

#include "platform/system/Log.h"

namespace org::tuv::utils {

BitmapClip::BitmapClip(std::vector<BitmapAsset> frames) : _frames(std::move(frames)) {
  _smoothing = true;
  _curentAlign = CENTER;
  // Smoothing and the anchor are set first because gotoAndStop reads both when it builds the first
  // picture; with an empty frame list it is refused, and no picture is shown.
  gotoAndStop(1);
}

void BitmapClip::align(int anchor) {
  // The range check relies on the six anchors being numbered 1 to 6 in a row.
  if (anchor < LEFT || anchor > TOP_RIGHT) return;
  _curentAlign = anchor;
  // Before any frame is shown, only the stored anchor changes.
  if (!_bitmap) return;
  const double w = _bitmap->width();
  const double h = _bitmap->height();
  switch (anchor) {
    case LEFT:
      _bitmap->x = 0, _bitmap->y = -h / 2;
      break;
    case CENTER:
      // An 80 by 60 picture is placed at (-40, -30).
      _bitmap->x = -w / 2, _bitmap->y = -h / 2;
      break;
    case RIGHT:
      _bitmap->x = -w, _bitmap->y = -h / 2;
      break;
    case TOP_LEFT:
      _bitmap->x = 0, _bitmap->y = 0;
      break;
    case TOP_CENTER:
      _bitmap->x = -w / 2, _bitmap->y = 0;
      break;
    case TOP_RIGHT:
      _bitmap->x = -w, _bitmap->y = 0;
      break;
  }
}

void BitmapClip::gotoAndStop(int frame) {
  if (frame < 1 || frame > static_cast<int>(_frames.size())) {
    platform::trace("BitmapClip: no frame " + std::to_string(frame));
    return;
  }
  _curentFrame = frame;
  // The old picture is removed first, so the sprite holds one picture at a time.
  if (_bitmap) removeChild(_bitmap.get());
  _bitmap = std::make_shared<platform::Bitmap>(_frames[frame - 1].create(),
                                               platform::PixelSnapping::AUTO, _smoothing);
  addChild(_bitmap);
  align(_curentAlign);
}

int BitmapClip::total() {
  // Recounted from the frame list on every call.
  _total = static_cast<int>(_frames.size());
  return _total;
}

}  // namespace org::tuv::utils
