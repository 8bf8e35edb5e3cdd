#pragma once

#include <memory>
#include <optional>

#include "platform/render/Bitmap.h"
#include "platform/storage/FileStream.h"

namespace org::zel::utils::banerapp {

// The one value of a cache file that a stream has just read; nothing when its bytes hold
// none. The stream is closed either way.
std::optional<platform::AmfValue> cacheValueRead(platform::FileStream& stream);

// The banner picture rebuilt from the picture file that a stream has just read, at the
// screen's size. Null when the file holds no value, no vector of unsigned ints, or not
// exactly the screen's pixels; *ofAnotherScreen then tells the last case, a picture stored
// for a screen of another size. The stream is closed either way.
std::shared_ptr<platform::Bitmap> bannerPictureFromFile(platform::FileStream& stream, int width,
                                                        int height,
                                                        bool* ofAnotherScreen = nullptr);

}  // namespace org::zel::utils::banerapp
