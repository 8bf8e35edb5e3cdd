/*
 * Computes what a timeline shows on a frame. A span's placement comes from the last keyframe at or
 * before the frame, and is linearly interpolated toward the next keyframe when that keyframe
 * tweens. Span and label lookups scan in order and return the first match.
 */
#include "platform/display/Timeline.h"

namespace platform {

Placement Span::placementAt(int frame) const {
  if (keys.empty()) return {};
  // A frame before the first key keeps this key and no successor, so it gets the first placement.
  const Keyframe* from = &keys.front();
  const Keyframe* to = nullptr;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].frame <= frame) {
      from = &keys[i];
      to = i + 1 < keys.size() ? &keys[i + 1] : nullptr;
    }
  }
  // Example: keys at frame 1 (x=0) and frame 11 (x=100) with a tween; frame 6 gives t=0.5 and
  // x=50.
  if (!from->tweenToNext || !to || to->frame <= from->frame) return from->placement;
  const double t = double(frame - from->frame) / double(to->frame - from->frame);
  auto mix = [t](double a, double b) { return a + (b - a) * t; };
  const Placement& a = from->placement;
  const Placement& b = to->placement;
  return {mix(a.x, b.x),
          mix(a.y, b.y),
          mix(a.scaleX, b.scaleX),
          mix(a.scaleY, b.scaleY),
          mix(a.rotation, b.rotation),
          mix(a.alpha, b.alpha)};
}

const Span* Layer::spanAt(int frame) const {
  for (const auto& s : spans) {
    // The first span covering the frame wins.
    if (frame >= s.first && frame <= s.last) return &s;
  }
  return nullptr;
}

int TimelineDef::frameOfLabel(const std::string& label) const {
  for (const auto& l : labels) {
    if (l.name == label) return l.frame;
  }
  // Frames are 1-based, so 0 never names a real frame.
  return 0;
}

}  // namespace platform
