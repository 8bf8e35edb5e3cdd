#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A decoded picture: unmultiplied 32-bit ARGB (alpha in the top byte), row by row.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// Decodes a PNG, JPEG or GIF (its first frame) held in memory. Anything else, a damaged
// file, or a picture wider or taller than MAX_SIDE gives nothing, with the reason in
// *error; the size is checked before the pixels are allocated.
class ImageDecoder {
 public:
  static constexpr int MAX_SIDE = 4096;

  static std::optional<DecodedImage> decode(const std::string& bytes, std::string* error = nullptr);
};

}  // namespace platform
