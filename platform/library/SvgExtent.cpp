#include "platform/library/SvgExtent.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>
#include <sstream>

#include "platform/system/RegularFile.h"

namespace platform {
namespace {

// Finite, not empty, and small enough that its pixel size at any scale the game draws at
// stays a sane whole number.
bool usable(const Rectangle& r) {
  constexpr double kLimit = 1e6;
  for (const double v : {r.x, r.y, r.width, r.height}) {
    if (!std::isfinite(v) || std::fabs(v) > kLimit) return false;
  }
  return !r.isEmpty();
}

}  // namespace

std::optional<Rectangle> svgBounds(const std::string& path, std::string& problem) {
  std::string content;
  if (!readRegularFile(path, MAX_SVG_BYTES, content, problem)) return std::nullopt;
  return svgBoundsOf(content, path, problem);
}

std::optional<Rectangle> svgBoundsOf(const std::string& content, const std::string& path,
                                     std::string& problem) {
  // No art of ours needs entities, and they are how a small file expands without bound.
  if (content.find("<!ENTITY") != std::string::npos) {
    problem = path + " declares XML entities";
    return std::nullopt;
  }
  pugi::xml_document doc;
  const auto parsed = doc.load_buffer(content.data(), content.size(), pugi::parse_default);
  if (!parsed) {
    problem = path + " is not a whole SVG document (" + parsed.description() + " at byte " +
              std::to_string(parsed.offset) + ")";
    return std::nullopt;
  }
  const pugi::xml_node svg = doc.document_element();
  problem = path + " has no usable viewBox";
  if (std::string(svg.name()) != "svg") return std::nullopt;
  if (auto vb = svg.attribute("viewBox")) {
    std::string s = vb.value();
    std::replace(s.begin(), s.end(), ',', ' ');
    std::istringstream ss(s);
    Rectangle r;
    if (ss >> r.x >> r.y >> r.width >> r.height && usable(r)) return r;
    return std::nullopt;
  }
  const auto w = svg.attribute("width"), h = svg.attribute("height");
  if (!w || !h) return std::nullopt;
  try {
    Rectangle r{0, 0, std::stod(w.value()), std::stod(h.value())};
    if (usable(r)) return r;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

}  // namespace platform
