// libFuzzer target for the scenario script: whatever the text, reading it either throws
// ScriptError at a line of the text or gives commands whose times are all bounded, so that
// running them always ends.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/ScenarioScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const long lines = 1 + std::count(text.begin(), text.end(), '\n');
  try {
    for (const auto& c : app::parseScript(text)) {
      if (c.line < 1 || c.line > lines) std::abort();
      for (const double n : c.numbers) {
        if (!std::isfinite(n)) std::abort();
      }
      using Kind = app::ScriptCommand::Kind;
      const bool timed = c.kind == Kind::Wait || c.kind == Kind::Settle || c.kind == Kind::Swipe;
      if (timed && (c.numbers.back() < 0 || c.numbers.back() > app::MAX_SCRIPT_TIME_MS)) {
        std::abort();
      }
    }
  } catch (const app::ScriptError& e) {
    if (e.line() < 1 || e.line() > lines) std::abort();
  }
  return 0;
}
