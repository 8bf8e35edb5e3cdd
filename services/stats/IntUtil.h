#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace org::zel::utils::analitycs {

// 32-bit rotations and the hexadecimal text of a 32-bit word, for the MD5 digest.
class IntUtil {
 public:
  // x rotated left by n bits. The count is taken modulo 32, so 0 and 32 leave x as it is;
  // std::rotl never shifts by the full width, which would be undefined in C++.
  static constexpr std::int32_t rol(std::int32_t x, int n) {
    return static_cast<std::int32_t>(std::rotl(static_cast<std::uint32_t>(x), n & 31));
  }

  // x rotated right by n bits, modulo 32 like rol; the result is unsigned.
  static constexpr std::uint32_t ror(std::int32_t x, int n) {
    return std::rotr(static_cast<std::uint32_t>(x), n & 31);
  }

  // Eight lowercase hexadecimal digits of n, two per byte: lowest byte first unless bigEndian.
  static std::string toHex(std::int32_t n, bool bigEndian = false);

 private:
  static constexpr std::string_view hexChars = "0123456789abcdef";
};

}  // namespace org::zel::utils::analitycs
