#include "services/shelf/bitmap/BitmapAsset.h"

#include "platform/display/Symbols.h"

namespace org::tuv::utils {

std::shared_ptr<platform::BitmapData> BitmapAsset::create() const {
  auto data = std::make_shared<platform::BitmapData>(width_, height_, true, 0);
  // Symbols writes the trace line for a missing symbol.
  if (auto art = platform::Symbols::create(className_)) data->draw(*art);
  return data;
}

}  // namespace org::tuv::utils
