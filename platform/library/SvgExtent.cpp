#include "platform/library/SvgExtent.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace platform {

std::optional<Rectangle> svgBounds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream buf;
  buf << in.rdbuf();
  const std::string content = buf.str();
  const size_t open = content.find("<svg");
  if (open == std::string::npos) return std::nullopt;
  const size_t close = content.find('>', open);
  if (close == std::string::npos) return std::nullopt;
  const std::string tag = content.substr(open, close - open);
  auto attr = [&tag](const std::string& name) -> std::optional<std::string> {
    for (const char quote : {'"', '\''}) {
      const std::string key = name + "=" + quote;
      size_t at = tag.find(key);
      // A whole attribute name, not the tail of another one.
      while (at != std::string::npos && at > 0 &&
             !std::isspace(static_cast<unsigned char>(tag[at - 1]))) {
        at = tag.find(key, at + 1);
      }
      if (at == std::string::npos) continue;
      const size_t start = at + key.size();
      const size_t end = tag.find(quote, start);
      if (end != std::string::npos) return tag.substr(start, end - start);
    }
    return std::nullopt;
  };
  if (auto vb = attr("viewBox")) {
    std::string s = *vb;
    std::replace(s.begin(), s.end(), ',', ' ');
    std::istringstream ss(s);
    Rectangle r;
    if (ss >> r.x >> r.y >> r.width >> r.height && !r.isEmpty()) return r;
    return std::nullopt;
  }
  auto w = attr("width"), h = attr("height");
  if (!w || !h) return std::nullopt;
  try {
    Rectangle r{0, 0, std::stod(*w), std::stod(*h)};
    if (!r.isEmpty()) return r;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

}  // namespace platform
