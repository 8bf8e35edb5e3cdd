#pragma once

#include <string>

#include "platform/display/Stage.h"

namespace org::zel::utils::banerapp {

// The new-application banner. Its download, cache and slides come with their own work;
// until then starting it shows nothing and disposing it has nothing to release.
class BanerNewApp {
 public:
  BanerNewApp() = delete;

  static void init(const std::string& appName, const std::string& lang,
                   const std::string& interfaceIdiom, const std::string& scaleFactor,
                   const std::string& orientation, platform::Stage* stage, int width, int height);
  // Safe at any time, also when nothing was started.
  static void dispose();
};

}  // namespace org::zel::utils::banerapp
