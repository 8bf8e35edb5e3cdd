/*
 * Helpers shared by the render tests: paths to fixtures under PIPKIN_TEST_DATA_DIR, ARGB channel
 * reads and a per-channel tolerant comparison, hex printing of a pixel, a shape holding one filled
 * rectangle, and named opaque colours.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/display/Shape.h"
#include "platform/render/Renderer.h"

namespace render_test {

inline std::string fixture(const std::string& name) {
  return std::string(PIPKIN_TEST_DATA_DIR) + "/platform/render/fixtures/" + name;
}

inline int channel(uint32_t argb, int shift) {
  // Shifts 0, 8, 16 and 24 give the low to high bytes of the pixel. For example,
  // channel(0xFF336699, 16) gives 0x33.
  return static_cast<int>((argb >> shift) & 0xFF);
}

// Whether two colours are within `tolerance` on every channel.
inline bool near(uint32_t x, uint32_t y, int tolerance = 2) {
  for (int shift : {0, 8, 16, 24}) {
    if (std::abs(channel(x, shift) - channel(y, shift)) > tolerance) return false;
  }
  return true;
}

inline std::string hex(uint32_t argb) {
  char buf[16];
  // The value is printed as eight upper-case hex digits, for example 0x00FF0000.
  std::snprintf(buf, sizeof buf, "0x%08X", argb);
  return buf;
}

// A shape holding one filled rectangle.
inline std::shared_ptr<platform::Shape> filledRect(uint32_t color, double x, double y, double w,
                                                   double h) {
  auto s = std::make_shared<platform::Shape>();
  s->graphics().beginFill(color);
  s->graphics().drawRect(x, y, w, h);
  s->graphics().endFill();
  return s;
}

constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr uint32_t BLACK = 0xFF000000;
constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t BLUE = 0xFF0000FF;

}  // namespace render_test
