/*
 * Fits a catalogue text to its room: fitText first bounds it with leadingClusters, then tries each
 * type size from the largest down with fits, which measures through TextPicture::measure. When the
 * text was cut or no size holds it, a halving search finds the most leading clusters that fit with
 * an ellipsis at the smallest size. lineHeight caches one measured line per face and size, and
 * leadingAt derives each size's leading from it.
 */
#include "services/shelf/TextFit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "platform/text/TextField.h"
#include "services/shelf/TextPicture.h"

namespace org::tuv::utils::morebtn {

namespace {

const std::string kEllipsis = "\xE2\x80\xA6";  // U+2026

// Whether a text fits its room at a size; `height` is what its lines take.
bool fits(const std::string& font, const std::string& text, const TextRoom& room, int size,
          double* height = nullptr) {
  const double inner = room.width - 2 * platform::TextField::GUTTER;
  const double leading = leadingAt(font, room, size);
  TextPicture::Size all;
  if (room.wrap) {
    // A word wider than the field would be broken inside.
    size_t start = 0;
    // Words split at spaces, tabs and newlines are measured alone on one line; any wider than the
    // inner width would be broken by wrapping, so the text fails.
    while (start < text.size()) {
      size_t stop = text.find_first_of(" \t\n", start);
      if (stop == std::string::npos) stop = text.size();
      if (stop > start) {
        const auto word =
            TextPicture::measure(font, 0, false, size, 0, text.substr(start, stop - start));
        if (word.width > inner) return false;
      }
      // Skips the delimiter; runs of delimiters give empty words, which the stop > start test
      // passes over.
      start = stop + 1;
    }
    all = TextPicture::measure(font, room.width, true, size, leading, text);
  } else {
    all = TextPicture::measure(font, 0, false, size, leading, text);
    if (all.width > inner) return false;
  }
  if (height) *height = all.height;
  const double line = lineHeight(font, size);
  const long lines = std::lround((all.height + leading) / (line + leading));
  return lines <= room.lines && all.height <= room.height;
}

}  // namespace

double lineHeight(const std::string& font, int size) {
  // Asked for at every size of every text.
  static std::map<std::pair<std::string, int>, double> known;
  // Measured once per face and size, from a single "A"; later calls return the stored height.
  auto [it, added] = known.try_emplace({font, size}, 0.0);
  if (added) it->second = TextPicture::measure(font, 0, false, size, 0, "A").height;
  return it->second;
}

double leadingAt(const std::string& font, const TextRoom& room, int size) {
  const double scaled = room.leading * size / room.largest;
  // With leading 6 at largest 27, size 13 scales it to about 2.89; the floor is 1.15*13 minus the
  // line height, so if a line is 15 pixels the floor is -0.05 and 2.89 is kept.
  return std::max(scaled, MIN_LINE_SPACING * size - lineHeight(font, size));
}

FittedText fitText(const std::string& font, const std::string& whole, const TextRoom& room) {
  bool cut = false;
  const std::string text = leadingClusters(whole, room.maxClusters, room.maxChars, &cut);
  // A text already cut by the limits goes straight to the ellipsis, so a shortened text is never
  // shown without one.
  if (!cut) {
    for (int size = room.largest; size >= room.smallest; --size) {
      double height = 0;
      if (fits(font, text, room, size, &height)) {
        return {text, size, leadingAt(font, room, size), height};
      }
    }
  }
  // The most whole clusters that fit with the ellipsis after them, by halving.
  auto shortened = [&](size_t clusters) {
    std::string start = leadingClusters(text, clusters, room.maxChars);
    while (!start.empty() && (start.back() == ' ' || start.back() == '\n')) start.pop_back();
    return start + kEllipsis;
  };
  size_t low = 0, high = room.maxClusters;
  while (low < high) {
    // Rounding up makes low = mid always advance; with low 0 and high 5, mid is 3. Zero clusters
    // gives the ellipsis alone.
    const size_t mid = (low + high + 1) / 2;
    if (fits(font, shortened(mid), room, room.smallest)) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  FittedText fitted{shortened(low), room.smallest, leadingAt(font, room, room.smallest)};
  // Called only to fill in the height; the text is returned whether or not it fits.
  fits(font, fitted.text, room, fitted.size, &fitted.height);
  return fitted;
}

}  // namespace org::tuv::utils::morebtn
