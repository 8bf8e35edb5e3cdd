#pragma once

#include <cstdint>

#include "platform/events/Event.h"

namespace cls::events {

// A tracing page tells the tracing screen that its digit is traced or a colour was picked.
class DrawEvent : public platform::Event {
 public:
  inline static const std::string DRAW_COMPLETE = "onDrawComplete";
  inline static const std::string CHANGE_COLOR = "onChangeColor";

  explicit DrawEvent(const std::string& type) : Event(type) {}

  uint32_t color = 0;  // RGB in the low 24 bits
};

}  // namespace cls::events
