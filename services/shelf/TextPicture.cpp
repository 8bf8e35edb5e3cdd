/*
 * Draws texts as pictures and bounds their length. layOut builds a centred, unkerned text field
 * with a soft white shadow. measure reads the size of the text alone from such a field, while the
 * constructor draws the whole field into a transparent bitmap, clamped in size, and centres it on
 * the sprite's origin. leadingClusters repairs invalid UTF-8 with GLib, then uses Pango's cursor
 * positions to keep whole grapheme clusters.
 */
#include "services/shelf/TextPicture.h"

#include <glib.h>
#include <pango/pango.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/render/Bitmap.h"
#include "platform/render/BitmapData.h"
#include "platform/text/TextField.h"

namespace org::tuv::utils::morebtn {

namespace {

// The largest side a picture may have; a longer text is cut off rather than refused.
constexpr int kMaxSide = 8191;

// Rounds up, then clamps: 12.2 gives 13, 10000 gives 8191, and a negative size gives 0.
int side(double v) {
  return std::clamp(static_cast<int>(std::ceil(v)), 0, kMaxSide);
}

std::shared_ptr<platform::TextField> layOut(const std::string& font, double width, double height,
                                            bool wordWrap, uint32_t color, int size, double leading,
                                            const std::string& text) {
  platform::TextFormat format{.font = font,
                              .size = static_cast<double>(size),
                              .color = color,
                              .align = platform::TextFormatAlign::CENTER,
                              .leading = leading,
                              .kerning = false};
  auto field = std::make_shared<platform::TextField>();
  // Lets the field resize to its text, so the width and height the constructor reads after setText
  // follow the text.
  field->autoSize = platform::TextFieldAutoSize::LEFT;
  field->wordWrap = wordWrap;
  field->selectable = false;
  field->embedFonts = true;
  field->setWidth(width);
  field->setHeight(height);
  field->filters = {platform::DropShadowFilter{.distance = 2,
                                               .angle = 90,
                                               .color = 0xFFFFFF,
                                               .alpha = 0.5,
                                               .blurX = 4,
                                               .blurY = 4,
                                               .strength = 1,
                                               .quality = 1}};
  // Set before the text, so the text set next takes this format.
  field->setDefaultTextFormat(format);
  field->setText(text);
  return field;
}

}  // namespace

TextPicture::Size TextPicture::measure(const std::string& font, double width, bool wordWrap,
                                       int size, double leading, const std::string& text) {
  // Height and colour do not matter, since only textWidth and textHeight are read, and these leave
  // out the gutter.
  auto field = layOut(font, width, 0, wordWrap, 0, size, leading, text);
  return {field->textWidth(), field->textHeight()};
}

TextPicture::TextPicture(const std::string& font, double width, double height, bool wordWrap,
                         uint32_t color, int size, double leading, const std::string& text) {
  auto field = layOut(font, width, height, wordWrap, color, size, leading, text);
  const int w = side(field->width());
  const int h = side(field->height());
  // An empty text or a field of zero size leaves the sprite without children.
  if (w == 0 || h == 0) return;
  // A transparent picture filled with 0, so everything outside the glyphs and shadow stays clear.
  auto picture = std::make_shared<platform::BitmapData>(w, h, true, 0);
  picture->draw(*field);
  auto bitmap = std::make_shared<platform::Bitmap>(picture);
  // Negative half sizes put the picture's centre on the origin, so callers place a text by its
  // middle.
  bitmap->x = -bitmap->width() / 2;
  bitmap->y = -bitmap->height() / 2;
  addChild(bitmap);
}

std::string leadingClusters(const std::string& text, size_t maxClusters, size_t maxChars,
                            bool* cut) {
  std::string valid = text;
  // g_utf8_make_valid returns a new string, which is copied into valid and then freed.
  if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
    gchar* made = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    valid = made;
    g_free(made);
  }
  // Only the characters that may be kept, and the one after them, which tells whether the
  // last of them ends a cluster.
  const char* begin = valid.c_str();
  const char* end = begin + valid.size();
  const char* p = begin;
  size_t chars = 0;
  // Walks at most maxChars + 1 characters. For "abcdef" with maxChars 3, chars ends at 4 and whole
  // is false; for "ab", chars is 2 and whole is true.
  while (p < end && chars <= maxChars) {
    p = g_utf8_next_char(p);
    ++chars;
  }
  const bool whole = p >= end;
  // Pango wants one attribute for each character plus one for the end.
  std::vector<PangoLogAttr> log(chars + 1);
  pango_get_log_attrs(begin, static_cast<int>(p - begin), -1, pango_language_get_default(),
                      log.data(), static_cast<int>(log.size()));

  // The last cluster edge within both limits; the end of a whole text is one.
  size_t keep = 0, keepBytes = 0, clusters = 0;
  const char* q = begin;
  for (size_t i = 0; i <= chars && i <= maxChars; ++i) {
    // The end counts as an edge only when the text really ended there, since otherwise the next
    // character might extend the cluster. For "ab" with maxClusters 1, the edge at 1 keeps 1
    // character, and the edge at 2 makes 2 clusters and stops, so the result is "a" with cut set.
    const bool edge = i == chars ? whole : log[i].is_cursor_position;
    if (edge && i > 0) {
      if (++clusters > maxClusters) break;
      keep = i;
      keepBytes = static_cast<size_t>(q - begin);
    }
    if (i < chars) q = g_utf8_next_char(q);
  }
  // The text comes back whole only when the walk reached its end and the last kept edge is that
  // end.
  const bool all = whole && keep == chars;
  if (cut) *cut = !all;
  return all ? valid : valid.substr(0, keepBytes);
}

}  // namespace org::tuv::utils::morebtn
