#pragma once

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
  TextPicture(const std::string& font, double width, double height, bool wordWrap, uint32_t color,
              int size, double leading, const std::string& text);
};

}  // namespace org::tuv::utils::morebtn
