#pragma once

#include "services/shelf/EmbeddedAssets.h"
#include "services/shelf/TextPicture.h"

namespace org::tuv::utils::morebtn {

// The connection alert's text, in a plain bold face.
class AlertFont : public TextPicture {
 public:
  AlertFont(double width, double height, bool wordWrap, uint32_t color, int size, double leading,
            const std::string& text)
      : TextPicture(AlertFont__font, width, height, wordWrap, color, size, leading, text) {}
};

}  // namespace org::tuv::utils::morebtn
