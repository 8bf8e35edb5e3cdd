/*
 * Builds the makers for art and text leaves; each captures its definition and creates a fresh
 * display object on every call. Art instances share one ArtDef through the shared_ptr, while each
 * text maker holds its own TextSpec.
 */
#include "platform/library/LibraryLeaves.h"

#include "platform/text/TextField.h"

namespace platform {

Symbols::Maker makeArtMaker(std::shared_ptr<const ArtDef> art) {
  return [art] { return std::make_shared<VectorArt>(art); };
}

Symbols::Maker makeTextMaker(TextSpec spec) {
  return [spec] {
    auto field = std::make_shared<TextField>();
    field->setDefaultTextFormat(TextFormat{.font = spec.font,
                                           .size = spec.size,
                                           .color = spec.color,
                                           .bold = spec.bold,
                                           .align = spec.align});
    field->setWidth(spec.width);
    field->setHeight(spec.height);
    field->selectable = spec.selectable;
    field->setText(spec.text);
    return field;
  };
}

}  // namespace platform
