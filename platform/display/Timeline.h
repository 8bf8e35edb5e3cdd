#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

// Where a timeline places a child on one keyframe.
struct Placement {
  double x = 0;
  double y = 0;
  double scaleX = 1;
  double scaleY = 1;
  double rotation = 0;
  double alpha = 1;
};

struct Keyframe {
  int frame = 1;  // 1-based
  Placement placement;
  bool tweenToNext = false;  // motion is interpolated up to the next keyframe
};

// One child that lives on the frames first..last of its layer: while the playhead stays in
// the span it is the same object; entering another span creates another object.
struct Span {
  int first = 1;
  int last = 1;
  std::string symbol;          // what to create, by name in the symbol library
  std::string name;            // instance name, may be empty
  std::vector<Keyframe> keys;  // sorted by frame; the first is at `first`

  // The placement on a frame inside the span.
  Placement placementAt(int frame) const;
  bool animated() const { return keys.size() > 1; }
};

// Layers are stacked bottom to top; each holds spans that do not overlap.
struct Layer {
  std::vector<Span> spans;
  const Span* spanAt(int frame) const;
};

struct FrameLabel {
  std::string name;
  int frame;  // 1-based
};

// The authored timeline of a movie-clip symbol.
struct TimelineDef {
  std::string symbol;  // its class name, for messages
  int totalFrames = 1;
  std::vector<FrameLabel> labels;
  std::vector<Layer> layers;

  // 0 when the label is unknown.
  int frameOfLabel(const std::string& label) const;
};

}  // namespace platform
