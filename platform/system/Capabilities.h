#pragma once

#include <string>

namespace platform {

// Facts about the device: its language and the height of its screen in pixels. The
// executable sets them from its options (or the environment) before the game starts.
class Capabilities {
 public:
  static std::string language();
  static double screenResolutionY();

  static void setLanguage(std::string code);
  static void setScreenResolutionY(double pixels);
  // Back to the environment's language and an iPad screen (tests).
  static void reset();

  // The language code of the environment's locale (LC_ALL, LC_MESSAGES, LANG): "ru" for
  // "ru_RU.UTF-8", "en" when none is set or it names no language ("C", "POSIX").
  static std::string languageFromEnvironment();
};

}  // namespace platform
