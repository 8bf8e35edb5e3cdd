/*
 * Holds one process-wide library that maps names to authored timelines and to makers. create
 * prefers a maker, falls back to a MovieClip of the timeline, and otherwise returns null with a
 * trace line. picturesOn walks timelines recursively, composing placement matrices, to collect
 * each picture with the axis scales it will be drawn at. noteClass records classes registered
 * before any symbol of that name existed, for classesWithoutSymbol to report.
 */
#include "platform/display/Symbols.h"

#include <map>

#include "platform/display/MovieClip.h"
#include "platform/system/Log.h"

namespace platform {
namespace {

struct Library {
  std::map<std::string, std::shared_ptr<const TimelineDef>> timelines;
  std::map<std::string, Symbols::Maker> makers;
  std::vector<std::string> withoutSymbol;
};

// A function-local static is built on first use, so definitions made from other static
// initialisers find it ready.
Library& library() {
  static Library lib;
  return lib;
}

void collectPictures(const TimelineDef& t, int frame, const Matrix& m,
                     std::vector<VectorArt::Ahead>& out) {
  // Layers with no span on this frame add nothing.
  for (const Layer& layer : t.layers) {
    const Span* span = layer.spanAt(frame);
    if (!span) continue;
    const Placement p = span->placementAt(frame);
    const Matrix child = m.concat(Matrix::placement(p.x, p.y, p.scaleX, p.scaleY, p.rotation));
    // A name defined as a timeline is walked even if it has the art prefix. Nested clips are read
    // at their first frame.
    if (auto inner = Symbols::timeline(span->symbol)) {
      collectPictures(*inner, 1, child, out);
    } else if (span->symbol.rfind(Symbols::kArtPrefix, 0) == 0) {
      // Art is made through create, so a maker returning something other than VectorArt yields
      // null and is skipped.
      auto art = std::dynamic_pointer_cast<const VectorArt>(Symbols::create(span->symbol));
      if (art)
        out.push_back({std::move(art), raster::axisScaleX(child), raster::axisScaleY(child)});
    }
  }
}

}  // namespace

std::vector<VectorArt::Ahead> Symbols::picturesOn(const std::string& name, int frame) {
  std::vector<VectorArt::Ahead> out;
  // The library refuses a symbol that contains itself, so the walk ends.
  if (auto t = timeline(name)) collectPictures(*t, frame, Matrix{}, out);
  return out;
}

void Symbols::defineTimeline(const std::string& name, std::shared_ptr<const TimelineDef> def) {
  // Defining a name again replaces the earlier timeline.
  library().timelines[name] = std::move(def);
}

void Symbols::defineMaker(const std::string& name, Maker maker) {
  library().makers[name] = std::move(maker);
}

std::shared_ptr<const TimelineDef> Symbols::timeline(const std::string& name) {
  auto& t = library().timelines;
  auto it = t.find(name);
  return it == t.end() ? nullptr : it->second;
}

bool Symbols::has(const std::string& name) {
  return library().makers.count(name) || library().timelines.count(name);
}

std::shared_ptr<DisplayObject> Symbols::create(const std::string& name) {
  auto& lib = library();
  // A maker registered under a name wins over a timeline of the same name.
  if (auto it = lib.makers.find(name); it != lib.makers.end()) return it->second();
  if (auto it = lib.timelines.find(name); it != lib.timelines.end()) {
    return std::make_shared<MovieClip>(it->second);
  }
  trace("No symbol named " + name + " in the library");
  return nullptr;
}

void Symbols::noteClass(const std::string& name) {
  // registerClass calls this before defining its maker, so only an earlier timeline or maker
  // counts. A second registration finds the first maker and is not noted.
  if (!has(name)) library().withoutSymbol.push_back(name);
}

std::vector<std::string> Symbols::classesWithoutSymbol() {
  return library().withoutSymbol;
}

// Clears all three collections, so a test starts with no symbols and no noted classes.
void Symbols::clear() {
  library().timelines.clear();
  library().makers.clear();
  library().withoutSymbol.clear();
}

}  // namespace platform
