#include "platform/system/Capabilities.h"

#include <cctype>
#include <cstdlib>

namespace platform {
namespace {

std::string& lang() {
  static std::string code = Capabilities::languageFromEnvironment();
  return code;
}

constexpr double kIpadScreenY = 1536;  // an iPad held in landscape

double& screenY() {
  static double y = kIpadScreenY;
  return y;
}

}  // namespace

std::string Capabilities::language() { return lang(); }
double Capabilities::screenResolutionY() { return screenY(); }
void Capabilities::setLanguage(std::string code) { lang() = std::move(code); }
void Capabilities::setScreenResolutionY(double pixels) { screenY() = pixels; }
void Capabilities::reset() {
  lang() = languageFromEnvironment();
  screenY() = kIpadScreenY;
}

std::string Capabilities::languageFromEnvironment() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string s(v);
    // "ru_RU.UTF-8" -> "ru"; the language is the part before the region and the codeset.
    const auto cut = s.find_first_of("_.@-");
    std::string code = s.substr(0, cut);
    if (code.empty() || code == "C" || code == "POSIX") return "en";
    for (auto& ch : code) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return code;
  }
  return "en";
}

}  // namespace platform
