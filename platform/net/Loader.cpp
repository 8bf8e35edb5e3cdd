/*
 * Loads a picture into the display list: the fetch decodes the body on a worker thread into a
 * shared DecodedImage, and the main-thread callback turns it into a Bitmap child or dispatches an
 * IOErrorEvent on the info object.
 */
#include "platform/net/Loader.h"

#include "platform/net/ImageDecoder.h"

namespace platform {

void Loader::load(const URLRequest& request) {
  // A new load takes the place of what was shown before.
  if (content_) removeChild(content_.get());
  content_.reset();
  info_->url_ = request.url;
  // Shared by both callbacks: the worker writes it, and the main thread reads it only after the
  // hand-off.
  auto picture = std::make_shared<DecodedImage>();
  fetch_.start(
      request.url, MAX_BYTES, *this,
      [picture](HttpResult& r) {
        std::string error;
        if (auto img = ImageDecoder::decode(r.body, &error)) {
          *picture = std::move(*img);
        } else {
          r.outcome = HttpResult::Outcome::Failed;
          r.error = error;
        }
        // The raw bytes are not needed once decoded.
        r.body.clear();
      },
      [this, picture](HttpResult& r) {
        const auto keep = weak_from_this().lock();  // a handler may drop the last owner
        if (r.outcome != HttpResult::Outcome::Done) {
          info_->dispatchEvent(IOErrorEvent("Error #2035: URL Not Found. " + r.error));
          return;
        }
        auto data = std::make_shared<BitmapData>(picture->width, picture->height, true, 0);
        data->setVector(data->rect(), picture->pixels);
        content_ = std::make_shared<Bitmap>(data);
        addChild(content_);
        info_->dispatchEvent(Event(Event::COMPLETE));
      });
}

void Loader::close() {
  fetch_.abandon();
}

}  // namespace platform
