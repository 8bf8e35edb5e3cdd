/*
 * Wraps nlohmann's parser so its errors surface as the platform's SyntaxError.
 */
#include "platform/net/JSON.h"

namespace platform {

nlohmann::json JSON::parse(const std::string& text) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    throw SyntaxError(e.what());
  }
}

}  // namespace platform
