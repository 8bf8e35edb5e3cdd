#pragma once

#include <string>

namespace platform {

struct URLRequestMethod {
  inline static const std::string GET = "GET";
};

// What to load: an address, used as given (the caller builds and escapes the query).
class URLRequest {
 public:
  URLRequest() = default;
  explicit URLRequest(std::string url) : url(std::move(url)) {}

  std::string url;
  std::string method = URLRequestMethod::GET;
};

}  // namespace platform
