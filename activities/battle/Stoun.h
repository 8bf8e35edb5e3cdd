#pragma once

#include "platform/display/MovieClip.h"

namespace cls::interfaces::battlenumber {

// A stone in flight: its timeline turns the stone `body` while it plays; each stone gets
// one of the body's looks at random.
class Stoun : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "cls.interfaces.battlenumber.Stoun";
  Stoun() : Stoun(SYMBOL) {}

  platform::Named<platform::MovieClip> body{this, "body"};

 protected:
  explicit Stoun(const char* symbol);
};

// The stone of the iPhone layout.
class StounIphone : public Stoun {
 public:
  static constexpr const char* SYMBOL = "cls.interfaces.battlenumber.StounIphone";
  StounIphone() : Stoun(SYMBOL) {}
};

}  // namespace cls::interfaces::battlenumber
