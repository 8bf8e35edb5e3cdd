#include "services/banner/BannerCacheFiles.h"

#include "services/banner/BannerCache.h"

namespace org::zel::utils::banerapp {

std::optional<platform::AmfValue> cacheValueRead(platform::FileStream& stream) {
  std::optional<platform::AmfValue> value;
  try {
    value = stream.readObject();
  } catch (const platform::Error&) {
    // Cut short, empty, a length past the end: the file holds no value.
  }
  stream.close();
  return value;
}

std::shared_ptr<platform::Bitmap> bannerPictureFromFile(platform::FileStream& stream, int width,
                                                        int height, bool* ofAnotherScreen) {
  if (ofAnotherScreen) *ofAnotherScreen = false;
  auto value = cacheValueRead(stream);
  if (!value || width <= 0 || height <= 0) return nullptr;
  const size_t needed = size_t(width) * size_t(height);
  if (ofAnotherScreen) *ofAnotherScreen = BannerCache::ofAnotherScreen(*value, needed);
  const auto pixels = BannerCache::pixelsFrom(std::move(*value), needed);
  if (!pixels) return nullptr;
  auto picture = std::make_shared<platform::BitmapData>(width, height, true);
  picture->setVector(picture->rect(), *pixels);
  return std::make_shared<platform::Bitmap>(picture, platform::PixelSnapping::AUTO, true);
}

}  // namespace org::zel::utils::banerapp
