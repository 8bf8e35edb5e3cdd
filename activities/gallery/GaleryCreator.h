#pragma once

#include <memory>

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace cls::interfaces::viewnumbers {

// Draws every frame of a clip once into a 480 by 320 bitmap and lines the bitmaps up
// 480 apart in one sprite, so that the strip moves as flat pictures.
class GaleryCreator {
 public:
  static constexpr int PAGE_WIDTH = 480;
  static constexpr int PAGE_HEIGHT = 320;

  explicit GaleryCreator(std::shared_ptr<platform::MovieClip> movie);
  std::shared_ptr<platform::Sprite> getSprite() const { return sprite; }

 private:
  std::shared_ptr<platform::MovieClip> movie;
  std::shared_ptr<platform::Sprite> sprite;
};

}  // namespace cls::interfaces::viewnumbers
