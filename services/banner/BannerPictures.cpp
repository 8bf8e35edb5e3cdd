#include "services/banner/BannerPictures.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Sprite.h"
#include "services/banner/BanerNewApp.h"

namespace org::zel::utils::banerapp {
namespace {

// A new picture of width by height, filled with the colour, with the old one drawn
// smoothly into the box. The old one's pixels are let go: drawn at its size it could hold
// 16 MB, and drawn scaled every frame it would cost far more than the copy.
std::shared_ptr<platform::Bitmap> redrawn(platform::Bitmap& old, int width, int height,
                                          uint32_t fill, const platform::Rectangle& box) {
  const std::shared_ptr<platform::BitmapData> source = old.bitmapData;
  auto scaled = std::make_shared<platform::Bitmap>(source, platform::PixelSnapping::AUTO, true);
  scaled->x = box.x;
  scaled->y = box.y;
  scaled->scaleX = box.width / source->width();
  scaled->scaleY = box.height / source->height();
  platform::Sprite frame;
  frame.addChild(scaled);
  auto picture = std::make_shared<platform::BitmapData>(width, height, true, fill);
  picture->draw(frame);
  source->dispose();
  return std::make_shared<platform::Bitmap>(picture, platform::PixelSnapping::AUTO, true);
}

}  // namespace

platform::Rectangle fittedBox(int pictureWidth, int pictureHeight, int width, int height) {
  const double scale = std::min(double(width) / pictureWidth, double(height) / pictureHeight);
  // Whole pixels, so that its edges are sharp.
  const int w = std::clamp(int(std::lround(pictureWidth * scale)), 1, width);
  const int h = std::clamp(int(std::lround(pictureHeight * scale)), 1, height);
  return {double((width - w) / 2), double((height - h) / 2), double(w), double(h)};
}

std::shared_ptr<platform::Bitmap> fittedToScreen(std::shared_ptr<platform::Bitmap> picture,
                                                 int width, int height) {
  const auto& data = *picture->bitmapData;
  if (data.width() == width && data.height() == height) return picture;
  return redrawn(*picture, width, height, 0xFF000000,
                 fittedBox(data.width(), data.height(), width, height));
}

FlagBound flagBound(const std::string& interfaceIdiom, int screenWidth, int screenHeight) {
  if (interfaceIdiom == BanerNewApp::IPAD) return {screenWidth / 4, screenHeight * 17 / 96};
  return {screenWidth / 4, screenHeight / 4};
}

std::shared_ptr<platform::Bitmap> scaledDownInto(std::shared_ptr<platform::Bitmap> picture,
                                                 FlagBound bound) {
  const auto& data = *picture->bitmapData;
  if (data.width() <= bound.width && data.height() <= bound.height) return picture;
  auto box = fittedBox(data.width(), data.height(), bound.width, bound.height);
  box.x = box.y = 0;
  return redrawn(*picture, int(box.width), int(box.height), 0, box);
}

}  // namespace org::zel::utils::banerapp
