#pragma once

#include "platform/events/Event.h"

namespace cls::events {

// The sound player tells whoever waits that a praise has finished.
class SoundsEvent : public platform::Event {
 public:
  inline static const std::string SOUND_COMPLETE = "soundComplete";

  explicit SoundsEvent(const std::string& type) : Event(type) {}
};

}  // namespace cls::events
