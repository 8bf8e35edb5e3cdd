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
  const auto q = url.find('?');
  if (q == std::string::npos) return url;
  const auto end = std::min(url.find('#', q), url.size());
  std::string out = url.substr(0, q + 1);
  size_t start = q + 1;
  while (start <= end) {
    size_t amp = url.find('&', start);
    if (amp == std::string::npos || amp > end) amp = end;
    const std::string pair = url.substr(start, amp - start);
    if (pair.rfind("auth_token=", 0) == 0)
      out += "auth_token=***";
    else
      out += pair;
    if (amp < end) out += '&';
    start = amp + 1;
  }
  out += url.substr(end);
  return out;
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
