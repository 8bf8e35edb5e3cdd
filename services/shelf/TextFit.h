#pragma once

#include <string>

namespace org::tuv::utils::morebtn {

// The room a text from the catalogue has on the shelf, and the type it may take there.
struct TextRoom {
  // With wrap, the width of the field the lines break in; without, the widest the field of
  // the one line may be. The text keeps the field's gutter inside either.
  double width = 0;
  bool wrap = false;
  int lines = 1;
  // The most the laid-out lines may take, top to bottom.
  double height = 0;
  // Type sizes in pixels, tried from the largest down.
  int largest = 0;
  int smallest = 0;
  // Extra space between lines at the largest size; it shrinks with the type, but never so
  // far that two lines come closer than MIN_LINE_SPACING times the type size.
  double leading = 0;
  // More than the room can show at the smallest size, even of the narrowest letters: a
  // longer text is cut to this before anything is laid out, so that its cost is bounded.
  size_t maxClusters = 0;
  size_t maxChars = 0;
};

// A text as it is drawn in its room.
struct FittedText {
  std::string text;
  int size = 0;
  double leading = 0;
  double height = 0;  // of the lines laid out
};

// From baseline to baseline: closer, the descenders of one line touch the ascenders of the
// next.
constexpr double MIN_LINE_SPACING = 1.15;
// Smaller type is hard to read on the shelf: a text cut with an ellipsis is better.
constexpr int SMALLEST_SIZE = 13;

// The text in the largest size at which it fits its room whole (no word broken inside);
// when even the smallest size will not hold it, as much of its start as fits at that size,
// whole grapheme clusters, with an ellipsis.
FittedText fitText(const std::string& font, const std::string& text, const TextRoom& room);

// The height of one line of a face at a size, as laid out without leading.
double lineHeight(const std::string& font, int size);

// The leading at a size: the room's leading scaled with the type, opened up as far as the
// spacing of lines asks.
double leadingAt(const std::string& font, const TextRoom& room, int size);

}  // namespace org::tuv::utils::morebtn
