// libFuzzer target for the SVG art as the library reads it at start-up: whatever the
// bytes, the extent is refused with a reason or is finite, not empty and of a size the
// renderer can turn into pixels.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/library/SvgExtent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string problem;
  const auto r = platform::svgBoundsOf(std::string(reinterpret_cast<const char*>(data), size),
                                       "fuzz.svg", problem);
  if (!r) {
    if (problem.find("fuzz.svg") == std::string::npos) std::abort();
    return 0;
  }
  for (const double v : {r->x, r->y, r->width, r->height}) {
    if (!std::isfinite(v) || std::fabs(v) > 1e6) std::abort();
  }
  if (r->isEmpty()) std::abort();
  return 0;
}
