#pragma once

#include <cstddef>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/net/Fetch.h"
#include "platform/net/URLRequest.h"

namespace platform {

struct URLLoaderDataFormat {
  inline static const std::string TEXT = "text";
};

// Loads a text over HTTP(S) in the background and reports on the main thread, in the run
// loop's delivery phase: Event::COMPLETE with data() filled, or IOErrorEvent::IO_ERROR
// (a status of 400 or more, no connection, a stall past the time-out, a body over
// MAX_BYTES, an address that is not http or https). One transfer at a time: load() while
// busy abandons the earlier one, whose outcome is never reported; so does close() and so
// does destroying the loader.
class URLLoader : public EventDispatcher {
 public:
  static constexpr size_t MAX_BYTES = 16u << 20;

  URLLoader() = default;
  explicit URLLoader(const URLRequest& request) { load(request); }

  void load(const URLRequest& request);
  void close();

  // The body of the last completed load.
  const std::string& data() const { return data_; }
  std::string dataFormat = URLLoaderDataFormat::TEXT;

 private:
  std::string data_;
  Fetch fetch_;
};

}  // namespace platform
