#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"
#include "platform/system/Lifetime.h"
#include "platform/tween/Ease.h"

namespace platform {

// What a tween does: end values of the properties it moves, its easing and what runs when
// it is over. Unset properties are left alone.
struct TweenVars {
  std::optional<double> x;
  std::optional<double> y;
  std::optional<double> alpha;
  std::optional<double> scaleX;
  std::optional<double> scaleY;
  std::optional<double> rotation;
  Ease ease;  // none: quadratic ease-out
  Callback onComplete;
  // The motion passes through these points in order; the last one is the end point.
  std::vector<Point> bezierThrough;
  // Turns the target to the direction of its motion along bezierThrough.
  bool orientToBezier = false;
};

// Moves numeric properties of a display object from their values now to the end values
// over `duration` seconds of the run clock, once a frame. A new tween of any property that
// a running tween moves on the same target replaces that tween whole: the earlier one stops
// where it is, all of its properties, and never completes; tweens of other properties or
// other targets run on side by side. End values are exact when onComplete runs. The target is
// watched, not kept: a tween runs on when its target leaves the display list and ends quietly when
// the target is gone.
class TweenLite {
 public:
  static std::shared_ptr<TweenLite> to(const std::shared_ptr<DisplayObject>& target,
                                       double duration, TweenVars vars);
  static std::shared_ptr<TweenLite> to(DisplayObject* target, double duration, TweenVars vars);

  // Tweens running now (tests and benchmarks).
  static size_t activeCount();
  // The tween phase of the run loop.
  static void updateAll();
  static void killAll();

  bool finished() const { return finished_; }

 private:
  struct Track {
    std::string property;
    double from;
    double to;
  };

  void update(double now);
  void apply(double share);

  std::weak_ptr<EventDispatcher> target_;
  DisplayObject* raw_ = nullptr;
  double start_ = 0;
  double durationMs_ = 0;
  TweenVars vars_;
  std::vector<Track> tracks_;
  std::vector<Point> bezier_;  // start point, then the points of bezierThrough
  std::vector<std::array<Point, 3>> segments_;
  bool finished_ = false;
  uint64_t order_ = 0;

  friend class TweenMax;
};

// TweenLite with the bezier-through motion.
class TweenMax : public TweenLite {
 public:
  using TweenLite::to;
};

}  // namespace platform
