#pragma once

#include <cstdint>
#include <functional>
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

// Decodes a PNG, JPEG or GIF (its first frame; the later frames of an animation are not
// decoded at all) held in memory. Anything else, a damaged file, or a picture wider or
// taller than MAX_SIDE or of more than MAX_PIXELS gives nothing, with the reason in
// *error; the size is checked before the pixels are allocated. Safe on several threads.
class ImageDecoder {
 public:
  static constexpr int MAX_SIDE = 4096;
  // The largest banner a server may send (the iPad's at a scale factor of 2, 2048 by
  // 1536) fits; decoded, 16 MB at most.
  static constexpr int64_t MAX_PIXELS = 2048 * 2048;

  static std::optional<DecodedImage> decode(const std::string& bytes, std::string* error = nullptr);

  // Runs at the start of each decode, on its thread, with the bytes; null for none
  // (tests: a decode held up there stands for a long one).
  static void setHookForTests(std::function<void(const std::string& bytes)> hook);
};

}  // namespace platform
