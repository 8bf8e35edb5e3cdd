// libFuzzer target for the banner's two cache files, read as the banner reads them: the
// bytes either hold no value (nothing is shown) or a value from which a key, or exactly
// the pixels a small screen needs, are taken or refused. The first byte picks the file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/storage/Amf3.h"
#include "services/banner/BannerCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using org::zel::utils::banerapp::BannerCache;
  if (size == 0) return 0;
  const bool keyFile = data[0] & 1;
  constexpr size_t kScreenPixels = 6 * 4;
  try {
    platform::AmfValue value = platform::amf3::decode(data + 1, size - 1);
    if (keyFile) {
      const auto key = BannerCache::keyFrom(value);
      if (key.has_value() != std::holds_alternative<std::string>(value)) std::abort();
    } else {
      const bool vector = std::holds_alternative<std::vector<uint32_t>>(value);
      const size_t elements = vector ? std::get<std::vector<uint32_t>>(value).size() : 0;
      const bool otherScreen = BannerCache::ofAnotherScreen(value, kScreenPixels);
      if (otherScreen != (vector && elements != kScreenPixels)) std::abort();
      const auto pixels = BannerCache::pixelsFrom(std::move(value), kScreenPixels);
      if (pixels.has_value() != (vector && elements == kScreenPixels)) std::abort();
      if (pixels && pixels->size() != kScreenPixels) std::abort();
    }
  } catch (const platform::Amf3Error&) {
  }
  return 0;
}
