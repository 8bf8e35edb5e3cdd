#pragma once

#include "services/shelf/EmbeddedAssets.h"
#include "services/shelf/TextPicture.h"

namespace org::tuv::utils::morebtn {

// The shelf's heading and the tiles' names, in the shelf's rounded face.
class ShelfFont : public TextPicture {
 public:
  ShelfFont(double width, double height, bool wordWrap, uint32_t color, int size, double leading,
            const std::string& text)
      : TextPicture(ShelfFont__font, width, height, wordWrap, color, size, leading, text) {}
};

}  // namespace org::tuv::utils::morebtn
