#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/system/Error.h"

namespace platform {

// Text that is not valid JSON.
class SyntaxError : public Error {
 public:
  explicit SyntaxError(const std::string& detail)
      : Error(1132, "Invalid JSON parse input. " + detail) {}
};

class JSON {
 public:
  // Parses a reply body; throws SyntaxError when it is not exactly one JSON value.
  static nlohmann::json parse(const std::string& text);
};

}  // namespace platform
