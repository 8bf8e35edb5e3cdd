#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/system/Error.h"

namespace org::zel::utils::banerapp {

// A reply that is JSON but not the banner's: not an object, or a member missing or of
// another type. Handled like a reply that is not JSON at all.
class BannerReplyError : public platform::Error {
 public:
  explicit BannerReplyError(const std::string& detail) : Error(1069, "Banner reply: " + detail) {}
};

// What the API server says about the banner to show.
struct BannerReply {
  std::string md5;          // the banner key; compared for equality only
  std::string bannerURL;    // the full-screen picture
  std::string shortcutURL;  // the flag
  std::string iconURL;      // the advertised application's icon
  std::string URL;          // the link a tap on the banner opens

  // The longest key taken; a longer one makes the reply a bad one.
  static constexpr size_t MAX_KEY_BYTES = 1024;

  // Throws platform::SyntaxError for text that is not JSON, BannerReplyError for JSON
  // that is not a banner reply or whose key is longer than MAX_KEY_BYTES.
  static BannerReply parse(const std::string& body);

  // The first of the four addresses that is not a well-formed http or https URL; the
  // banner uses none of them then, since they come from outside.
  std::optional<std::string> refusedAddress() const;
};

}  // namespace org::zel::utils::banerapp
