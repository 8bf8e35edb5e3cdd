#pragma once

#include <string>

#include "platform/events/Event.h"

namespace platform {

// A load or a file read that failed: refused, not found, stalled, too large, undecodable.
class IOErrorEvent : public Event {
 public:
  inline static const std::string IO_ERROR = "ioError";

  explicit IOErrorEvent(std::string text) : Event(IO_ERROR), text(std::move(text)) {}

  std::string text;
};

}  // namespace platform
