#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Symbols.h"
#include "platform/library/LibraryFields.h"

// The readers of the symbol kinds of a library file: clips (timelines) and the leaves
// (buttons, shapes, texts). Each throws Problem on a broken field.
namespace platform::libraryfile {

// A symbol as read from its file, before anything is defined.
struct Entry {
  std::string file;
  std::string name;
  std::shared_ptr<TimelineDef> timeline;                  // clips
  Symbols::Maker maker;                                   // leaves
  std::vector<std::pair<std::string, std::string>> uses;  // (where, symbol) it creates
};

// A clip: its frames, labels and layers of spans with their keyframes.
std::shared_ptr<TimelineDef> readClip(const Json& j, Entry& entry);
Symbols::Maker readButton(const Json& j, Entry& entry);
Symbols::Maker readShape(const Json& j);
Symbols::Maker readText(const Json& j);

}  // namespace platform::libraryfile
