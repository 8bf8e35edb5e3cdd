#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// How long a transfer may take before it is an error: to connect, to go without any
// progress (a server that accepts and then says nothing), and in all.
struct HttpTimeouts {
  std::chrono::milliseconds connect{10000};
  std::chrono::seconds stall{20};
  std::chrono::seconds total{120};
};

struct HttpResult {
  enum class Outcome { Done, Failed, Cancelled };
  Outcome outcome = Outcome::Failed;
  long status = 0;  // the final HTTP status, when there was a reply
  std::string body;
  std::string error;  // why it failed
};

// HTTP GET over libcurl on one network thread. Only http and https, also on redirects;
// a status of 400 or more, a refused connection, a time-out or a body over the limit is a
// failure. The callback runs on the network thread, exactly once per transfer.
class HttpClient {
 public:
  using Done = std::function<void(HttpResult)>;

  // Returns an id for cancel. An address that is not a well-formed http(s) URL fails
  // at once (the callback still runs on the network thread).
  static uint64_t get(const std::string& url, size_t maxBytes, Done done);
  // Stops a transfer; its callback runs with Outcome::Cancelled unless it already ran.
  static void cancel(uint64_t id);

  static void setTimeouts(const HttpTimeouts& timeouts);
  static HttpTimeouts timeouts();
};

}  // namespace platform
