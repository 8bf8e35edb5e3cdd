#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/net/Fetch.h"
#include "platform/net/URLRequest.h"
#include "platform/render/Bitmap.h"

namespace platform {

class Loader;

// Where a Loader reports: Event::COMPLETE once content() holds the picture, or
// IOErrorEvent::IO_ERROR. The events' target is this object.
class LoaderInfo : public EventDispatcher {
 public:
  Loader* loader() const { return loader_; }
  std::shared_ptr<Bitmap> content() const;
  // The address of the latest load.
  const std::string& url() const { return url_; }

 private:
  friend class Loader;
  explicit LoaderInfo(Loader* loader) : loader_(loader) {}

  Loader* loader_;
  std::string url_;
};

// Loads a picture (PNG, JPEG or GIF) over HTTP(S) in the background and shows it as its
// one child, a Bitmap. Downloading and decoding run off the main thread; the run loop's
// delivery phase reports the outcome. A picture that does not decode, one larger than the
// decoder takes (ImageDecoder) and a body over MAX_BYTES are I/O errors, like every failure of
// URLLoader. load() while busy abandons the earlier load; close() and destroying the
// loader do too.
class Loader : public DisplayObjectContainer {
 public:
  static constexpr size_t MAX_BYTES = 32u << 20;

  Loader() : info_(new LoaderInfo(this)) {}

  void load(const URLRequest& request);
  void close();

  LoaderInfo& contentLoaderInfo() { return *info_; }
  // The loaded picture; null before a load has completed.
  std::shared_ptr<Bitmap> content() const { return content_; }

 private:
  std::unique_ptr<LoaderInfo> info_;
  std::shared_ptr<Bitmap> content_;
  Fetch fetch_;
};

inline std::shared_ptr<Bitmap> LoaderInfo::content() const {
  return loader_->content();
}

}  // namespace platform
