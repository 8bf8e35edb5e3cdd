/*
 * Timer events: TIMER and TIMER_COMPLETE, which neither bubble nor can be cancelled.
 */
#pragma once

#include "platform/events/Event.h"

namespace platform {

class TimerEvent : public Event {
 public:
  inline static const std::string TIMER = "timer";
  inline static const std::string TIMER_COMPLETE = "timerComplete";

  explicit TimerEvent(std::string type) : Event(std::move(type), false, false) {}
};

}  // namespace platform
