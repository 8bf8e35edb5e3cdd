#pragma once

#include "platform/events/Event.h"

namespace cls::events {

// An activity screen tells Main that the child wants the menu back or pressed the sound
// switch. Dispatched on the screen itself; it does not bubble.
class InterfaceEvent : public platform::Event {
 public:
  inline static const std::string BACK_TO_MENU = "onBackToMenu";
  inline static const std::string SOUND_CHANGE = "onSoundChange";

  explicit InterfaceEvent(const std::string& type) : Event(type) {}
};

}  // namespace cls::events
