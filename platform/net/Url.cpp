#include "platform/net/Url.h"

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace platform {

bool isHttpUrl(const std::string& url) {
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7F) return false;
  }
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> h(curl_url(), curl_url_cleanup);
  if (!h || curl_url_set(h.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
  char* scheme = nullptr;
  char* host = nullptr;
  bool ok = curl_url_get(h.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(h.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host &&
            (strcasecmp(scheme, "http") == 0 || strcasecmp(scheme, "https") == 0);
  curl_free(scheme);
  curl_free(host);
  // curl also takes "example.com" as http; the game always names its scheme.
  return ok && (strncasecmp(url.c_str(), "http://", 7) == 0 ||
                strncasecmp(url.c_str(), "https://", 8) == 0);
}

std::string redactedUrl(const std::string& url) {
  // Every value of the key, wherever it stands: a base address with a query of its own
  // puts the key after a '/' or inside another value, not at the start of a pair.
  static const std::string key = "auth_token=";
  std::string out;
  size_t from = 0;
  for (size_t at; (at = url.find(key, from)) != std::string::npos;) {
    const size_t value = at + key.size();
    out += url.substr(from, value - from) + "***";
    from = std::min(url.find_first_of("&#", value), url.size());
  }
  return out + url.substr(from);
}

std::string printableUrl(const std::string& url) {
  std::string out;
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace platform
