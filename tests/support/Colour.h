#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace testing_support {

// Channel i (0 red, 1 green, 2 blue) of a 0xRRGGBB colour, as linear light.
inline double linearChannel(uint32_t rgb, int i) {
  const double c = ((rgb >> (16 - 8 * i)) & 0xFF) / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The relative luminance of a 0xRRGGBB colour, as the WCAG define it.
inline double luminance(uint32_t rgb) {
  return 0.2126 * linearChannel(rgb, 0) + 0.7152 * linearChannel(rgb, 1) +
         0.0722 * linearChannel(rgb, 2);
}

// The WCAG contrast ratio of two colours, from 1 to 21.
inline double contrast(uint32_t a, uint32_t b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace testing_support
