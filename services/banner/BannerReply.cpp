/*
 * Turns the API server's reply into a BannerReply, throwing on anything but an object with five
 * text members, and finds the first address that is not an http or https URL.
 */
#include "services/banner/BannerReply.h"

#include "platform/net/JSON.h"
#include "platform/net/Url.h"

namespace org::zel::utils::banerapp {

BannerReply BannerReply::parse(const std::string& body) {
  const nlohmann::json json = platform::JSON::parse(body);
  if (!json.is_object()) throw BannerReplyError("not an object");
  // Each member must be present and a string; a number or null throws rather than being converted.
  auto text = [&json](const char* key) {
    const auto it = json.find(key);
    if (it == json.end()) throw BannerReplyError(std::string("no member ") + key);
    if (!it->is_string()) throw BannerReplyError(std::string("member ") + key + " is not a text");
    return it->get<std::string>();
  };
  BannerReply r;
  // The key is measured before the addresses are read, so an oversized key throws the length error
  // even when an address is missing.
  r.md5 = text("md5");
  // The key is stored as it comes: one of megabytes would fill the storage directory.
  if (r.md5.size() > MAX_KEY_BYTES) {
    throw BannerReplyError("md5 of " + std::to_string(r.md5.size()) + " bytes, more than " +
                           std::to_string(MAX_KEY_BYTES));
  }
  r.bannerURL = text("bannerURL");
  r.shortcutURL = text("shortcutURL");
  r.iconURL = text("iconURL");
  r.URL = text("URL");
  return r;
}

std::optional<std::string> BannerReply::refusedAddress() const {
  for (const std::string* url : {&bannerURL, &shortcutURL, &iconURL, &URL}) {
    if (!platform::isHttpUrl(*url)) return *url;
  }
  return std::nullopt;
}

}  // namespace org::zel::utils::banerapp
