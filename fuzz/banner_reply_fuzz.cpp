// libFuzzer target for the banner server's reply: whatever the body, parsing either throws
// one of the two errors the banner turns into "JSON ERROR", or gives a reply whose
// addresses are then judged without a crash.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/net/JSON.h"
#include "services/banner/BannerReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using org::zel::utils::banerapp::BannerReply;
  using org::zel::utils::banerapp::BannerReplyError;
  try {
    const BannerReply reply =
        BannerReply::parse(std::string(reinterpret_cast<const char*>(data), size));
    const auto refused = reply.refusedAddress();
    if (refused && *refused != reply.bannerURL && *refused != reply.shortcutURL &&
        *refused != reply.iconURL && *refused != reply.URL) {
      std::abort();
    }
  } catch (const platform::SyntaxError&) {
  } catch (const BannerReplyError&) {
  }
  return 0;
}
