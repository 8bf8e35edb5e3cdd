#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "platform/render/Bitmap.h"

namespace org::tuv::utils {

// A sprite that shows one picture, smoothed; centred on the sprite's origin unless asked
// to keep its top-left corner there.
class BitmapSprite : public platform::Sprite {
 public:
  explicit BitmapSprite(std::shared_ptr<platform::Bitmap> bitmap, bool center = true);

  platform::Bitmap* bitmap() const { return _bitmap.get(); }

 private:
  std::shared_ptr<platform::Bitmap> _bitmap;
};

}  // namespace org::tuv::utils
