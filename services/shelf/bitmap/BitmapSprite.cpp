/*
 * Wraps one bitmap in a sprite, smoothed, offset by half its size when centred.
 */
#include "services/shelf/bitmap/BitmapSprite.h"

namespace org::tuv::utils {

BitmapSprite::BitmapSprite(std::shared_ptr<platform::Bitmap> bitmap, bool center)
    : _bitmap(std::move(bitmap)) {
  _bitmap->smoothing = true;
  addChild(_bitmap);
  if (center) {
    // A 100 by 40 picture sits at (-50, -20).
    _bitmap->x = -_bitmap->width() / 2;
    _bitmap->y = -_bitmap->height() / 2;
  }
}

}  // namespace org::tuv::utils
