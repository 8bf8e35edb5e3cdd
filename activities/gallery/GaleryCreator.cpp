#include "activities/gallery/GaleryCreator.h"

#include "platform/render/Bitmap.h"
#include "platform/render/BitmapData.h"

namespace cls::interfaces::viewnumbers {

GaleryCreator::GaleryCreator(std::shared_ptr<platform::MovieClip> clip)
    : movie(std::move(clip)), sprite(std::make_shared<platform::Sprite>()) {
  for (int i = 0; i < movie->totalFrames(); ++i) {
    movie->gotoAndStop(i + 1);
    // Transparent white, so that what the page leaves empty shows the background.
    auto data = std::make_shared<platform::BitmapData>(PAGE_WIDTH, PAGE_HEIGHT, true, 0x00FFFFFF);
    data->draw(*movie);
    auto page = std::make_shared<platform::Bitmap>(data);
    page->x = i * PAGE_WIDTH;
    sprite->addChild(page);
  }
}

}  // namespace cls::interfaces::viewnumbers
