/*
 * Turns a cache file that has just been read back into the banner picture, and stores a new key
 * and picture pair. A rebuilt picture needs exactly width times height pixels. Storing copies the
 * pixels out on the main thread in a later delivery phase, then a background task writes the files
 * and reports to done through a delivery.
 */
#include "services/banner/BannerCacheFiles.h"

#include "platform/time/Background.h"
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
  // A zero or negative size still reads and closes the file but rebuilds nothing, leaving
  // *ofAnotherScreen false.
  if (!value || width <= 0 || height <= 0) return nullptr;
  // For 1024 by 768 the file must hold 786432 values; the product is taken in size_t, not int.
  const size_t needed = size_t(width) * size_t(height);
  // Asked before pixelsFrom, which moves the value out.
  if (ofAnotherScreen) *ofAnotherScreen = BannerCache::ofAnotherScreen(*value, needed);
  const auto pixels = BannerCache::pixelsFrom(std::move(*value), needed);
  if (!pixels) return nullptr;
  auto picture = std::make_shared<platform::BitmapData>(width, height, true);
  picture->setVector(picture->rect(), *pixels);
  return std::make_shared<platform::Bitmap>(picture, platform::PixelSnapping::AUTO, true);
}

namespace {

// Puts the pair in place on the one worker that reads the cache files too, in the order
// asked.
void writeBannerCache(const platform::File& storage, std::string key, std::vector<uint32_t> pixels,
                      std::function<void(const std::string& fileName)> beforeEach,
                      std::function<void(const std::optional<std::string>& failure)> done) {
  // Taken before the task starts; the worker finishes it, so the result comes back in a delivery
  // phase.
  const platform::Delivery delivery = platform::Delivery::begin();
  platform::Background::run([storage, key = std::move(key), pixels = std::move(pixels),
                             beforeEach = std::move(beforeEach), done = std::move(done),
                             delivery]() mutable {
    std::vector<std::pair<platform::File, size_t>> written;
    std::optional<std::string> failure;
    try {
      const auto keyFile = storage.resolvePath(BannerCache::KEY_FILE);
      // A failed removal throws and ends the run before either file is written.
      if (!keyFile.deleteFile()) throw platform::IOError("cannot remove " + BannerCache::KEY_FILE);
      const auto put = [&](const std::string& name, platform::AmfValue&& value) {
        if (beforeEach) beforeEach(name);
        const auto file = storage.resolvePath(name);
        const std::string bytes = platform::amf3::encode(value);
        // The value is emptied once encoded, so the pixels are let go before the bytes are
        // written.
        value = platform::AmfValue();
        platform::writeWholeFile(file, bytes);
        written.emplace_back(file, bytes.size());
      };
      put(BannerCache::PICTURE_FILE, std::move(pixels));
      put(BannerCache::KEY_FILE, std::move(key));
    } catch (const std::exception& e) {
      // With the picture written but the key failing, written holds the picture alone and done
      // still gets the reason.
      failure = e.what();
    }
    delivery.finishUnhurried(
        [written = std::move(written), failure = std::move(failure), done = std::move(done)] {
          for (const auto& [file, bytes] : written) platform::logFileWrite(file, bytes);
          done(failure);
        });
  });
}

}  // namespace

void storeBannerCache(std::string key, std::shared_ptr<platform::BitmapData> picture,
                      std::function<void(const std::string& fileName)> beforeEach,
                      std::function<void(const std::optional<std::string>& failure)> done) {
  // The directory is a setting of the main thread: read here, not on the worker.
  const auto storage = platform::File::applicationStorageDirectory();
  if (!storage.valid()) {
    // Reported at once, in the caller's frame rather than in a delivery phase.
    done(platform::IOError("no storage directory").what());
    return;
  }
  // Not in the frame that brought the picture, which has just made it from the download.
  platform::Delivery::begin().finish([storage, key = std::move(key), picture = std::move(picture),
                                      beforeEach = std::move(beforeEach),
                                      done = std::move(done)]() mutable {
    if (picture->width() == 0) {  // disposed with its banner: the old pair stays as it is
      done(std::string("the picture was disposed first"));
      return;
    }
    std::vector<uint32_t> pixels = picture->getVector(picture->rect());
    // Let go once copied, so only the pixel vector travels to the worker.
    picture.reset();
    writeBannerCache(storage, std::move(key), std::move(pixels), std::move(beforeEach),
                     std::move(done));
  });
}

}  // namespace org::zel::utils::banerapp
