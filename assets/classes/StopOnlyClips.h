#pragma once

#include <string>
#include <vector>

#include "platform/display/MovieClip.h"

namespace Pipkin_fla {

// A timeline symbol whose frame scripts do nothing but stop the clip: one class for all of
// them, each described by a row of a table instead of a class of its own.
struct StopOnlySymbol {
  const char* symbol;           // the exact class name in the library
  std::vector<int> stopFrames;  // the frames, counted from 1, whose script is stop()
};

class StopOnlyClip : public platform::MovieClip {
 public:
  explicit StopOnlyClip(const StopOnlySymbol& row);
};

// Registers each row under its class name, so that Symbols::create builds a StopOnlyClip.
void registerStopOnly(const std::vector<StopOnlySymbol>& table);

// The menu's and the sound switches' stop-only symbols.
const std::vector<StopOnlySymbol>& shellStopOnlySymbols();

}  // namespace Pipkin_fla
