#pragma once

#include <string>

#include "platform/display/Stage.h"

namespace org::tuv::utils::morebtn {

// The shelf of the publisher's other applications on the iPad menu. Its catalogue, tiles
// and alert come with their own work; until then it shows nothing.
class ZLMoreUtil {
 public:
  ZLMoreUtil() = delete;

  static void setMore(const std::string& appName, const std::string& lang, platform::Stage* stage,
                      double width, double height);
  // Safe at any time, also when no shelf is shown.
  static void dispose();
};

}  // namespace org::tuv::utils::morebtn
