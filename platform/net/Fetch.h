#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/HttpClient.h"
#include "platform/system/Lifetime.h"

namespace platform {

// The transfer of one loader (URLLoader, Loader): at most one at a time. start() logs the
// request, runs it on the network thread, lets an optional step work on the reply off the
// main thread (decoding a picture), and hands the outcome to the main thread, where it
// logs "http done URL STATUS" or "http error URL" and calls back, unless the transfer was
// abandoned or its owner is gone by then.
class Fetch {
 public:
  // Runs on a worker thread with a successful reply; may turn it into a failure.
  using Prepare = std::function<void(HttpResult&)>;
  using Deliver = std::function<void(HttpResult&)>;

  Fetch() = default;
  Fetch(const Fetch&) = delete;
  Fetch& operator=(const Fetch&) = delete;
  ~Fetch() { abandon(); }

  void start(const std::string& url, size_t maxBytes, const Lifetime& owner, Prepare prepare,
             Deliver deliver);
  // Stops waiting: the outcome of the current transfer, if any, is dropped.
  void abandon();
  bool busy() const { return id_ != 0; }

 private:
  uint64_t id_ = 0;  // HttpClient's id of the transfer being waited for
  uint64_t serial_ = 0;
};

}  // namespace platform
