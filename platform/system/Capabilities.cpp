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

std::string Capabilities::language() {
  return lang();
}
double Capabilities::screenResolutionY() {
  return screenY();
}
void Capabilities::setLanguage(std::string code) {
  lang() = std::move(code);
}
void Capabilities::setScreenResolutionY(double pixels) {
  screenY() = pixels;
}

std::optional<std::string> Capabilities::languageCode(const std::string& tagOrLocale) {
  // The language is the part before the region, the script, the codeset or the modifier.
  std::string code = tagOrLocale.substr(0, tagOrLocale.find_first_of("_.@-"));
  if (code == "C" || code == "POSIX") return "en";
  if (code.size() < 2 || code.size() > 8) return std::nullopt;
  for (auto& ch : code) {
    const auto c = static_cast<unsigned char>(ch);
    if (!std::isalpha(c) || c > 0x7f) return std::nullopt;
    ch = static_cast<char>(std::tolower(c));
  }
  return code;
}

void Capabilities::reset() {
  lang() = languageFromEnvironment();
  screenY() = kIpadScreenY;
}

std::string Capabilities::languageFromEnvironment() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    // The first variable set decides, even when it names no language.
    return languageCode(v).value_or("en");
  }
  return "en";
}

}  // namespace platform
