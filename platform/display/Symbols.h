#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Timeline.h"
#include "platform/display/VectorArt.h"

namespace platform {

// The asset library as the display list sees it: symbols reached by class name. The
// library loader defines every authored timeline and the makers of its leaves (art, text,
// buttons); the game registers its own classes for the symbols that carry code, and a
// registered class wins over a plain clip of the same name.
class Symbols {
 public:
  using Maker = std::function<std::shared_ptr<DisplayObject>()>;

  // A picture's name: this, then its path under the library's art folder.
  inline static const std::string kArtPrefix = "art:";

  static void defineTimeline(const std::string& name, std::shared_ptr<const TimelineDef> def);
  static void defineMaker(const std::string& name, Maker maker);
  template <class T>
  static void registerClass(const std::string& name) {
    noteClass(name);
    defineMaker(name, [] { return std::make_shared<T>(); });
  }
  // Classes registered before the library defined their symbol: with a symbol file
  // missing, these would build empty, so start-up stops on them.
  static std::vector<std::string> classesWithoutSymbol();

  // The authored timeline of a symbol, or null.
  static std::shared_ptr<const TimelineDef> timeline(const std::string& name);
  // A new instance: the registered maker, else a plain clip with the authored timeline,
  // else null with a trace line.
  static std::shared_ptr<DisplayObject> create(const std::string& name);
  static bool has(const std::string& name);

  // The pictures a symbol shows on one of its frames, with those its clips show on their
  // first frames, and the axis scales each is drawn at when the symbol is shown at scale 1:
  // what a screen made of it will ask rasters of. Read from the timelines alone, without
  // making anything the symbols' code would.
  static std::vector<VectorArt::Ahead> picturesOn(const std::string& name, int frame);

  // Forgets everything (tests).
  static void clear();

 private:
  static void noteClass(const std::string& name);
};

}  // namespace platform
