#pragma once

#include <functional>
#include <string>

#include "platform/display/Stage.h"

namespace org::zel::utils::banerapp {

// The new-application banner. Each init starts one cycle: ask the API server which banner
// to show, take its picture from the cache files when the server's key matches the stored
// one (else download it and store it again), hang the flag from the top edge, and slide
// the banner down when the flag is pressed. dispose ends the cycle and takes the banner
// off the stage. Loads of an ended cycle that still complete change nothing.
class BanerNewApp {
 public:
  inline static const std::string IPHONE = "iPhone";
  inline static const std::string IPAD = "iPad";
  inline static const std::string LANDSACE = "landscape";
  inline static const std::string PORTRAIT = "portrait";

  // Every member is static: nothing constructs the banner.
  BanerNewApp() = delete;

  static void init(const std::string& appName, const std::string& lang,
                   const std::string& interfaceIdiom, const std::string& scaleFactor,
                   const std::string& orientation, platform::Stage* stage, int width, int height);
  // Safe at any time, also when nothing was started.
  static void dispose();

  // Ends the cycle and forgets everything, the write hook too (tests).
  static void resetForTests();
  // Runs before each cache file is written, with the file's name, on the thread that
  // writes; a hook that throws stands for a write that fails there (tests).
  static void setWriteHookForTests(std::function<void(const std::string& fileName)> hook);
};

}  // namespace org::zel::utils::banerapp
