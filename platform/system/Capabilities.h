#pragma once

#include <optional>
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

  // The language code of a language tag or locale name, in any case: "ru" for "ru",
  // "RU", "ru-RU", "ru_RU" and "ru_RU.UTF-8"; "en" for "C" and "POSIX", which name none.
  // Nothing when the text is not one (digits, signs, a single letter): the code goes into
  // file names and request addresses, so only letters pass.
  static std::optional<std::string> languageCode(const std::string& tagOrLocale);
};

}  // namespace platform
