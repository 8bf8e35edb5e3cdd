#pragma once

#include "platform/display/MovieClip.h"

namespace cls::interfaces::viewnumbers {

// The base of the iPad page strip; it has no content or code of its own.
class Galery : public platform::MovieClip {
 protected:
  explicit Galery(const char* symbol) : MovieClip(symbol) {}
};

// The iPad strip: the page clips Num1 ... Num9 and Num0, 1024 apart, each with its caption
// Num_txt; the zero page also holds the perched bird birdus_mc.
class GaleryIpad : public Galery {
 public:
  static constexpr const char* SYMBOL = "GaleryIpad";
  GaleryIpad() : Galery(SYMBOL) {}

  // The page clip of a digit, 0 to 9.
  platform::MovieClip* page(int digit) const {
    return getChild<platform::MovieClip>("Num" + std::to_string(digit));
  }
};

// The iPhone pages, one per frame (1, 2, ... 9, 0), to be drawn once into bitmaps.
class PageIphone : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "PageIphone";
  PageIphone() : MovieClip(SYMBOL) {}
};

}  // namespace cls::interfaces::viewnumbers

// The bird over the iPhone zero page.
class BirdAnim : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "BirdAnim";
  BirdAnim() : MovieClip(SYMBOL) {}
};
