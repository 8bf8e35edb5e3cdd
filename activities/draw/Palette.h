#pragma once

#include <cstdint>

namespace cls::interfaces::drawnumbers {

// The tracing colours (0xRRGGBB), the same on every page and on the screen. "Orange" is
// the game's name for its deep blue, and its pot is painted in that blue.
inline constexpr uint32_t COLOR_RED = 0xFF5200;
inline constexpr uint32_t COLOR_BLUE = 0x00B7FF;
inline constexpr uint32_t COLOR_GREEN = 0x7AF106;
inline constexpr uint32_t COLOR_ORANGE = 0x002AFF;
inline constexpr uint32_t COLOR_YELLOW = 0xFFE801;
inline constexpr uint32_t COLOR_FIAL = 0xED69E7;  // violet
inline constexpr uint32_t COLOR_BLACK = 0x000000;
inline constexpr uint32_t COLOR_BROWN = 0x532B12;

}  // namespace cls::interfaces::drawnumbers
