#include "services/shelf/TextPicture.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render/Bitmap.h"
#include "platform/render/BitmapData.h"
#include "platform/text/TextField.h"

namespace org::tuv::utils::morebtn {

namespace {

// The largest side a picture may have; a longer text is cut off rather than refused.
constexpr int kMaxSide = 8191;

int side(double v) {
  return std::clamp(static_cast<int>(std::ceil(v)), 0, kMaxSide);
}

}  // namespace

TextPicture::TextPicture(const std::string& font, double width, double height, bool wordWrap,
                         uint32_t color, int size, double leading, const std::string& text) {
  platform::TextFormat format{.font = font,
                              .size = static_cast<double>(size),
                              .color = color,
                              .align = platform::TextFormatAlign::CENTER,
                              .leading = leading,
                              .kerning = false};
  auto owned = std::make_shared<platform::TextField>();
  platform::TextField& field = *owned;
  field.autoSize = platform::TextFieldAutoSize::LEFT;
  field.wordWrap = wordWrap;
  field.selectable = false;
  field.embedFonts = true;
  field.setWidth(width);
  field.setHeight(height);
  field.filters = {platform::DropShadowFilter{.distance = 2,
                                              .angle = 90,
                                              .color = 0xFFFFFF,
                                              .alpha = 0.5,
                                              .blurX = 4,
                                              .blurY = 4,
                                              .strength = 1,
                                              .quality = 1}};
  field.setDefaultTextFormat(format);
  field.setText(text);

  const int w = side(field.width());
  const int h = side(field.height());
  if (w == 0 || h == 0) return;
  auto picture = std::make_shared<platform::BitmapData>(w, h, true, 0);
  picture->draw(field);
  auto bitmap = std::make_shared<platform::Bitmap>(picture);
  bitmap->x = -bitmap->width() / 2;
  bitmap->y = -bitmap->height() / 2;
  addChild(bitmap);
}

}  // namespace org::tuv::utils::morebtn
