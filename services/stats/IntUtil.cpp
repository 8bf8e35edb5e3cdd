/*
 * Writes a 32-bit value as eight hex digits, byte by byte in the order asked.
 */
#include "services/stats/IntUtil.h"

namespace org::zel::utils::analitycs {

std::string IntUtil::toHex(std::int32_t n, bool bigEndian) {
  // Shifting the unsigned copy keeps negative values well defined.
  const auto word = static_cast<std::uint32_t>(n);
  std::string text(8, '0');
  for (int i = 0; i < 4; ++i) {
    // For 0x12345678 the default order gives 78563412, and bigEndian gives 12345678.
    const int shift = bigEndian ? (3 - i) * 8 : i * 8;
    const std::uint32_t byte = (word >> shift) & 0xffu;
    text[2 * i] = hexChars[byte >> 4];
    text[2 * i + 1] = hexChars[byte & 0x0fu];
  }
  return text;
}

}  // namespace org::zel::utils::analitycs
