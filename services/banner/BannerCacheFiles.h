#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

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

// Stores a banner's key and picture. The picture's pixels are read on the main thread in
// the next delivery phase, a frame of their own (reading 3 MB unmultiplied takes 10 to
// 15 ms), and written off it. The key names the picture stored beside it, so the old key
// goes first, then the picture is put in place, then its key: a run stopped anywhere (a
// crash, a full disk) leaves the old pair or no key at all, never a key that names a
// picture other than the one stored. A failure stops there. Stores run one at a time in
// the order asked, so those of two cycles never mix their files. `done` gets, in a
// delivery phase, nothing or why the cache was not stored (a picture disposed before its
// pixels were read, for one). `beforeEach` (tests) runs on the writing thread before each
// file is written, with its name; throwing stands for a write that fails there.
void storeBannerCache(std::string key, std::shared_ptr<platform::BitmapData> picture,
                      std::function<void(const std::string& fileName)> beforeEach,
                      std::function<void(const std::optional<std::string>& failure)> done);

}  // namespace org::zel::utils::banerapp
