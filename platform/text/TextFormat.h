#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct TextFormatAlign {
  inline static const std::string LEFT = "left";
  inline static const std::string CENTER = "center";
  inline static const std::string RIGHT = "right";
};

// The look of a text. An unset field leaves the field's current value as it is when the
// format is applied, so a format may carry only what it changes:
//   TextFormat{.font = "Corbel", .size = 33, .color = 0xFFFFFF, .align = "center"}
struct TextFormat {
  std::optional<std::string> font;  // a face or font class name of the game (see Fonts)
  std::optional<double> size;       // pixels
  std::optional<uint32_t> color;    // 0xRRGGBB
  std::optional<bool> bold;
  std::optional<std::string> align;  // TextFormatAlign
  std::optional<double> leading;     // extra pixels between lines, may be negative
  std::optional<bool> kerning;
  std::optional<double> letterSpacing;  // extra pixels between letters

  // The fields set in `over` replace these.
  void merge(const TextFormat& over) {
    if (over.font) font = over.font;
    if (over.size) size = over.size;
    if (over.color) color = over.color;
    if (over.bold) bold = over.bold;
    if (over.align) align = over.align;
    if (over.leading) leading = over.leading;
    if (over.kerning) kerning = over.kerning;
    if (over.letterSpacing) letterSpacing = over.letterSpacing;
  }

  bool operator==(const TextFormat&) const = default;
};

}  // namespace platform
