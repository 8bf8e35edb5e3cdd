/*
 * Starts the transfer through Fetch with this loader's byte cap, then turns the result into
 * COMPLETE with data_ filled, or into IO_ERROR carrying Fetch's error text.
 */
#include "platform/net/URLLoader.h"

namespace platform {

void URLLoader::load(const URLRequest& request) {
  fetch_.start(request.url, MAX_BYTES, *this, nullptr, [this](HttpResult& r) {
    const auto keep = weak_from_this().lock();  // a handler may drop the last owner
    if (r.outcome == HttpResult::Outcome::Done) {
      data_ = std::move(r.body);
      dispatchEvent(Event(Event::COMPLETE));
    } else {
      dispatchEvent(IOErrorEvent("Error #2032: Stream Error. " + r.error));
    }
  });
}

void URLLoader::close() {
  fetch_.abandon();
}

}  // namespace platform
