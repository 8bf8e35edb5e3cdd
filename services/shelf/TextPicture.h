#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/display/Sprite.h"

namespace org::tuv::utils::morebtn {

// A text drawn once in an embedded typeface, centred, with a soft white shadow below it,
// and kept as a picture centred on the sprite's origin. With word wrap the text breaks
// into lines of the given width and the picture grows to them; without it the picture
// takes the size of the single line. `font` is an embedded face: ShelfFont__font for the
// shelf's heading and the tiles' names, AlertFont__font for the connection alert.
class TextPicture : public platform::Sprite {
 public:
  struct Size {
    double width = 0;
    double height = 0;
  };
  // The size the text itself takes (without the field's gutter) when laid out as the
  // constructor would with these arguments.
  static Size measure(const std::string& font, double width, bool wordWrap, int size,
                      double leading, const std::string& text);
  TextPicture(const std::string& font, double width, double height, bool wordWrap, uint32_t color,
              int size, double leading, const std::string& text);
};

// The longest start of a text made of whole grapheme clusters (a letter with its marks,
// an emoji sequence) with at most maxClusters clusters and maxChars characters, so that
// what a text from outside costs to lay out is bounded whatever its length. A cluster is
// never split, nor a UTF-8 sequence; bytes that are no UTF-8 become U+FFFD first. `cut`
// tells whether anything was left out.
std::string leadingClusters(const std::string& text, size_t maxClusters, size_t maxChars,
                            bool* cut = nullptr);

}  // namespace org::tuv::utils::morebtn
