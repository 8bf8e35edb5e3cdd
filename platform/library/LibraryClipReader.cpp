/*
 * Reads a clip symbol into a TimelineDef: its total frames, its labels, and layers of spans, each
 * placing one child symbol over a frame range through keyframes. readClip checks the labels, the
 * layer structure, and that no instance name repeats on a frame. readSpan checks a single span and
 * adds its child symbol to entry.uses, so the loader can resolve the child and look for cycles. A
 * layer is either one object that is itself a span over every frame, or an object holding a
 * "spans" list, whose spans need explicit frames that do not overlap.
 */
#include <set>

#include "platform/library/LibraryReaders.h"

namespace platform::libraryfile {
namespace {

// wholeLayer lets a missing "frames" mean frames 1 to totalFrames. Frames are read as doubles and
// truncated to int, so [2.7, 5] gives frames 2 to 5. With 10 total frames, [3, 12] fails the range
// check.
Span readSpan(const Json& j, int totalFrames, bool wholeLayer, const std::string& where,
              Entry& entry) {
  objectAt(j, where);
  allowOnly(j,
            {"symbol", "name", "frames", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha",
             "keys", "tween"},
            where);
  Span span;
  span.symbol = requiredText(j, "symbol", where);
  span.name = text(j, "name", "", where);
  if (j.contains("frames")) {
    const auto f = numbers(j, "frames", 2, where);
    span.first = static_cast<int>(f[0]);
    span.last = static_cast<int>(f[1]);
  } else if (wholeLayer) {
    span.first = 1;
    span.last = totalFrames;
  } else {
    fail(where + "missing \"frames\"");
  }
  if (span.first < 1 || span.last < span.first || span.last > totalFrames) {
    fail(where + "frames " + std::to_string(span.first) + " to " + std::to_string(span.last) +
         " lie outside the symbol's " + std::to_string(totalFrames) + " frames");
  }
  const bool tweenAll = boolean(j, "tween", false, where);
  // The span's own placement fields, over a default Placement, become the only key when there is
  // no "keys" list, and the base of the first key when there is one.
  Placement start = placement(j, {}, where);
  if (auto keys = j.find("keys"); keys != j.end()) {
    if (!keys->is_array() || keys->empty()) fail(where + "\"keys\" must be a list of keyframes");
    // Each key inherits the fields it does not set from the key before it. With a span at x 10,
    // key 1 {frame 1, y 5} and key 2 {frame 4, x 20}, key 2 ends up with x 20 and y 5.
    Placement prev = start;
    for (size_t k = 0; k < keys->size(); ++k) {
      const std::string kw = where + "key " + std::to_string(k + 1) + ": ";
      const Json& kj = objectAt((*keys)[k], kw);
      allowOnly(kj, {"frame", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha", "tween"},
                kw);
      Keyframe key;
      // The default frame 0 is always below span.first, which is at least 1, so a missing "frame"
      // fails the range check.
      key.frame = integer(kj, "frame", 0, kw);
      if (k == 0 && key.frame != span.first) {
        fail(kw + "the first keyframe must be on the span's first frame " +
             std::to_string(span.first));
      }
      if (key.frame < span.first || key.frame > span.last) {
        fail(kw + "frame " + std::to_string(key.frame) + " lies outside the span");
      }
      if (k > 0 && key.frame <= span.keys.back().frame) fail(kw + "keyframes must be in order");
      key.placement = prev = placement(kj, prev, kw);
      // A key's own "tween" overrides the span-wide one.
      key.tweenToNext = boolean(kj, "tween", tweenAll, kw);
      span.keys.push_back(key);
    }
  } else {
    // With no "keys" list, the span gets one still keyframe on its first frame.
    span.keys.push_back({span.first, start, false});
  }
  // The child is recorded only once the span has been read without error.
  entry.uses.emplace_back(where, span.symbol);
  return span;
}

}  // namespace

std::shared_ptr<TimelineDef> readClip(const Json& j, Entry& entry) {
  allowOnly(j, {"kind", "frames", "labels", "layers"}, "");
  auto def = std::make_shared<TimelineDef>();
  def->symbol = entry.name;
  def->totalFrames = integer(j, "frames", 1, "");
  if (def->totalFrames < 1) fail("\"frames\" must be 1 or more");
  if (auto labels = j.find("labels"); labels != j.end()) {
    if (!labels->is_object()) fail("\"labels\" must map label names to frames");
    std::set<int> used;
    for (auto it = labels->begin(); it != labels->end(); ++it) {
      // Labels must be whole frame numbers from 1 to totalFrames, with at most one label per
      // frame. They are kept in the file's key order.
      if (!it->is_number_integer()) fail("label \"" + it.key() + "\" must be a frame number");
      const int f = it->get<int>();
      if (f < 1 || f > def->totalFrames) {
        fail("label \"" + it.key() + "\" is on frame " + std::to_string(f) + " of " +
             std::to_string(def->totalFrames));
      }
      if (!used.insert(f).second) fail("two labels on frame " + std::to_string(f));
      def->labels.push_back({it.key(), f});
    }
  }
  if (auto layers = j.find("layers"); layers != j.end()) {
    if (!layers->is_array()) fail("\"layers\" must be a list");
    for (size_t l = 0; l < layers->size(); ++l) {
      const std::string lw = "layer " + std::to_string(l + 1) + ": ";
      const Json& lj = objectAt((*layers)[l], lw);
      Layer layer;
      if (auto spans = lj.find("spans"); spans != lj.end()) {
        // allowOnly is applied here only to the list form; the whole-layer form is checked by
        // readSpan's own allowOnly.
        allowOnly(lj, {"spans"}, lw);
        if (!spans->is_array()) fail(lw + "\"spans\" must be a list");
        for (size_t s = 0; s < spans->size(); ++s) {
          const std::string sw = lw + "span " + std::to_string(s + 1) + ": ";
          Span span = readSpan((*spans)[s], def->totalFrames, false, sw, entry);
          for (const auto& other : layer.spans) {
            // The test is inclusive, so [1,5] and [5,8] overlap on frame 5, while [1,4] and [5,8]
            // do not.
            if (span.first <= other.last && other.first <= span.last) {
              fail(sw + "overlaps another span of the layer");
            }
          }
          layer.spans.push_back(std::move(span));
        }
      } else {
        layer.spans.push_back(readSpan(lj, def->totalFrames, true, lw, entry));
      }
      def->layers.push_back(std::move(layer));
    }
  }
  // An instance name is unique among the children of one frame.
  std::vector<const Span*> named;
  // Every named span is compared against all earlier ones across all layers, using the same
  // inclusive overlap. One name is allowed again on frame ranges that do not meet.
  for (const auto& layer : def->layers) {
    for (const auto& s : layer.spans) {
      if (s.name.empty()) continue;
      for (const Span* o : named) {
        if (o->name == s.name && s.first <= o->last && o->first <= s.last) {
          fail("two children named \"" + s.name + "\" on one frame");
        }
      }
      named.push_back(&s);
    }
  }
  return def;
}

}  // namespace platform::libraryfile
