/*
 * Checks the type and length of the cache files' values, so that a key of another type gives
 * nothing and pixels of another count never become a picture.
 */
#include "services/banner/BannerCache.h"

namespace org::zel::utils::banerapp {

std::optional<std::string> BannerCache::keyFrom(const platform::AmfValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return std::nullopt;
}

std::optional<std::vector<uint32_t>> BannerCache::pixelsFrom(platform::AmfValue&& value,
                                                             size_t needed) {
  auto* pixels = std::get_if<std::vector<uint32_t>>(&value);
  // For 1024 by 768, needed is 786432; any other length gives nothing.
  if (!pixels || pixels->size() != needed) return std::nullopt;
  return std::move(*pixels);
}

bool BannerCache::ofAnotherScreen(const platform::AmfValue& value, size_t needed) {
  const auto* pixels = std::get_if<std::vector<uint32_t>>(&value);
  return pixels && pixels->size() != needed;
}

}  // namespace org::zel::utils::banerapp
