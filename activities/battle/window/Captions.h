#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "lang/Language.h"
#include "platform/text/TextField.h"

namespace cls::interfaces::battlenumber::window {

// The battle's texts: the `MathBattle` group of the language table (empty when missing).
inline cls::lang::StringTree battleStrings() {
  return cls::lang::Language::getInstanse()->Strings().child("MathBattle");
}

// Writes each field's text from its key and lets taps pass through it to the button below.
inline void fillCaptions(
    const cls::lang::StringTree& strings,
    std::initializer_list<std::pair<platform::TextField*, const char*>> fields) {
  for (const auto& [field, key] : fields) {
    if (!field) continue;
    field->setText(strings.child(key).text());
    field->mouseEnabled = false;
  }
}

}  // namespace cls::interfaces::battlenumber::window
