#include "services/shelf/bitmap/BitmapAsset.h"

#include <map>

#include "platform/display/Symbols.h"

namespace org::tuv::utils {

namespace {

// The pixels drawn for each class, with the library definition they were drawn from.
struct Drawn {
  std::weak_ptr<const platform::TimelineDef> from;
  std::shared_ptr<platform::BitmapData> pixels;
};

std::map<std::string, Drawn>& drawn() {
  static std::map<std::string, Drawn> cache;
  return cache;
}

}  // namespace

std::shared_ptr<platform::BitmapData> BitmapAsset::create() const {
  const auto definition = platform::Symbols::timeline(className_);
  auto& entry = drawn()[className_];
  if (definition && entry.pixels && entry.from.lock() == definition &&
      entry.pixels->width() == width_ && entry.pixels->height() == height_) {
    return entry.pixels;
  }
  auto data = std::make_shared<platform::BitmapData>(width_, height_, true, 0);
  // Symbols writes the trace line for a missing symbol. The art is drawn when first shown:
  // the shelf's wood and boards wait below the stage, perhaps for good.
  if (auto art = platform::Symbols::create(className_)) data->drawWhenWanted(std::move(art));
  entry = Drawn{definition, definition ? data : nullptr};
  return data;
}

}  // namespace org::tuv::utils
