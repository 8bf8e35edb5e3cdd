#pragma once

#include <string>

#include "platform/net/URLRequest.h"

namespace platform {

// Opens a link outside the game, in the desktop's browser. Only http and https links
// without control characters are opened; anything else is refused with a trace line.
// Every link that is opened is written to the event log as "open-url URL".
void navigateToURL(const URLRequest& request, const std::string& window = "");

class Navigation {
 public:
  // A headless run opens nothing: it only writes the log line.
  static void setHeadless(bool headless);
  static bool headless();
};

}  // namespace platform
