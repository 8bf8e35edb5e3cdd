#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Symbols.h"
#include "platform/display/VectorArt.h"

namespace platform {

// A text field as the library describes it.
struct TextSpec {
  std::string font;  // the face, e.g. "GillSansC"
  double size = 12;
  uint32_t color = 0;
  bool bold = false;
  std::string align = "left";
  double width = 100;
  double height = 20;
  std::string text;
  bool selectable = true;
};

// The makers of the library's leaves.
Symbols::Maker makeArtMaker(std::shared_ptr<const ArtDef> art);
Symbols::Maker makeTextMaker(TextSpec spec);

}  // namespace platform
