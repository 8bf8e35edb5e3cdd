/*
 * Runs tweens as a service of the run loop. to() reads the target's start values and builds bezier
 * segments when through-points are given. It then removes the running tweens of the same target
 * that it overlaps and files the new tween in a registry keyed by start order. Each frame
 * updateAll advances the tweens in that order, removes those that finish and runs onComplete for
 * those whose target still exists. killAll, hooked to the run loop's reset, ends every tween
 * without completing any.
 */
#include "platform/tween/TweenLite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/system/Log.h"
#include "platform/time/RunLoop.h"

namespace platform {
namespace {

// The registry holds shared_ptrs, so a tween keeps running even after the caller drops the pointer
// that to() returned.
std::map<uint64_t, std::shared_ptr<TweenLite>>& active() {
  static std::map<uint64_t, std::shared_ptr<TweenLite>> tweens;
  return tweens;
}
uint64_t nextOrder = 1;

// The tween engine is a service of the run loop, joined the first time a tween starts.
void joinRunLoop() {
  // The static initializer registers the frame hook and the reset hook once, however many tweens
  // start.
  static const bool joined = [] {
    auto& loop = RunLoop::instance();
    loop.addHook(RunLoop::Phase::Tweens, &TweenLite::updateAll);
    loop.onReset(&TweenLite::killAll);
    return true;
  }();
  (void)joined;
}

Point quadratic(const std::array<Point, 3>& s, double t) {
  const double u = 1 - t;
  return {u * u * s[0].x + 2 * u * t * s[1].x + t * t * s[2].x,
          u * u * s[0].y + 2 * u * t * s[1].y + t * t * s[2].y};
}

Point quadraticSlope(const std::array<Point, 3>& s, double t) {
  return {2 * (1 - t) * (s[1].x - s[0].x) + 2 * t * (s[2].x - s[1].x),
          2 * (1 - t) * (s[1].y - s[0].y) + 2 * t * (s[2].y - s[1].y)};
}

// Quadratic segments that pass through every point: the first bends toward the second
// point, each later one continues smoothly from the one before.
std::vector<std::array<Point, 3>> throughSegments(const std::vector<Point>& p) {
  std::vector<std::array<Point, 3>> segs;
  if (p.size() < 2) return segs;
  if (p.size() == 2) {
    // With two points the control point is the midpoint, so the segment is a straight line.
    segs.push_back({p[0], Point{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2}, p[1]});
    return segs;
  }
  segs.push_back(
      {p[0], Point{p[1].x - (p[2].x - p[0].x) / 4, p[1].y - (p[2].y - p[0].y) / 4}, p[1]});
  for (size_t i = 1; i + 1 < p.size(); ++i) {
    const Point prevCtrl = segs.back()[1];
    // The previous control point is mirrored through p[i], so each segment starts in the direction
    // the one before ended in; n points give n-1 segments.
    segs.push_back({p[i], Point{2 * p[i].x - prevCtrl.x, 2 * p[i].y - prevCtrl.y}, p[i + 1]});
  }
  return segs;
}

}  // namespace

std::shared_ptr<TweenLite> TweenLite::to(DisplayObject* target, double duration, TweenVars vars) {
  if (!target) return nullptr;
  return to(target->sharedFromThis(), duration, std::move(vars));
}

std::shared_ptr<TweenLite> TweenLite::to(const std::shared_ptr<DisplayObject>& target,
                                         double duration, TweenVars vars) {
  if (!target) return nullptr;
  joinRunLoop();
  auto tween = std::shared_ptr<TweenLite>(new TweenLite());
  tween->target_ = target;
  tween->raw_ = target.get();
  tween->start_ = RunLoop::instance().now();
  // A negative duration becomes 0, which update() finishes on the first frame.
  tween->durationMs_ = std::max(0.0, duration * 1000.0);

  const bool bezier = !vars.bezierThrough.empty();
  auto track = [&](const char* name, const std::optional<double>& end) {
    if (!end) return;
    // With bezier motion, x and y come from the segments rather than from tracks.
    if (bezier && (std::string(name) == "x" || std::string(name) == "y")) return;
    // Start values are read now, at the call, not on the first frame.
    tween->tracks_.push_back({name, *target->getNumber(name), *end});
  };
  track("x", vars.x);
  track("y", vars.y);
  track("alpha", vars.alpha);
  track("scaleX", vars.scaleX);
  track("scaleY", vars.scaleY);
  // With orientToBezier, rotation follows the slope of the path, so a rotation end value is
  // ignored.
  if (!(bezier && vars.orientToBezier)) track("rotation", vars.rotation);
  if (bezier) {
    // The target's current position is the first point of the path.
    tween->bezier_.push_back({target->x, target->y});
    for (const auto& p : vars.bezierThrough) tween->bezier_.push_back(p);
    tween->segments_ = throughSegments(tween->bezier_);
  }
  tween->vars_ = std::move(vars);

  // A new tween of any property that a running tween of the target moves replaces that
  // tween whole: it stops where it is, all of its properties, and never completes.
  auto moves = [](const TweenLite& t, const std::string& p) {
    if (!t.segments_.empty()) {
      if (p == "x" || p == "y") return true;
      if (p == "rotation" && t.vars_.orientToBezier) return true;
    }
    return std::any_of(t.tracks_.begin(), t.tracks_.end(),
                       [&](const Track& k) { return k.property == p; });
  };
  std::vector<std::string> taken;
  for (const auto& k : tween->tracks_) taken.push_back(k.property);
  if (!tween->segments_.empty()) {
    taken.insert(taken.end(), {"x", "y"});
    if (tween->vars_.orientToBezier) taken.push_back("rotation");
  }
  for (auto it = active().begin(); it != active().end();) {
    TweenLite& other = *it->second;
    // Tweens are matched by raw pointer; the expired() check leaves out an entry whose target is
    // gone and whose address may since have been reused.
    const bool replaced = other.raw_ == tween->raw_ && !other.target_.expired() &&
                          std::any_of(taken.begin(), taken.end(),
                                      [&](const std::string& p) { return moves(other, p); });
    if (replaced) {
      // It is marked finished and erased here, so updateAll never reaches it and its onComplete
      // never runs.
      other.finished_ = true;
      it = active().erase(it);
      continue;
    }
    ++it;
  }

  tween->order_ = nextOrder++;
  active()[tween->order_] = tween;
  return tween;
}

void TweenLite::apply(double share) {
  auto* t = raw_;
  for (const auto& k : tracks_) t->setNumber(k.property, k.from + (k.to - k.from) * share);
  if (!segments_.empty()) {
    const double n = double(segments_.size());
    // The share picks a segment and a position in it: with 3 segments and a share of 0.5, i = 1
    // and local = 0.5. A share of 1 would give i = 3, which the min keeps on the last segment with
    // local = 1.
    size_t i = std::min(size_t(std::max(0.0, std::floor(share * n))), segments_.size() - 1);
    const double local = share * n - double(i);
    const Point p = quadratic(segments_[i], local);
    t->x = p.x;
    t->y = p.y;
    if (vars_.orientToBezier) {
      const Point d = quadraticSlope(segments_[i], local);
      // A zero slope has no direction, so it leaves rotation as it was.
      if (d.x != 0 || d.y != 0) t->rotation = std::atan2(d.y, d.x) * 180.0 / std::numbers::pi;
    }
  }
}

void TweenLite::update(double now) {
  // The lock keeps the target alive for the whole update while raw_ is written.
  auto keep = target_.lock();
  if (!keep) {
    finished_ = true;
    return;
  }
  const double elapsed = now - start_;
  // A duration of 0 finishes on the first update.
  if (durationMs_ <= 0 || elapsed >= durationMs_) {
    apply(1.0);
    // Exact end values, whatever the easing does at 1.
    for (const auto& k : tracks_) raw_->setNumber(k.property, k.to);
    if (!segments_.empty()) {
      raw_->x = bezier_.back().x;
      raw_->y = bezier_.back().y;
    }
    finished_ = true;
    return;
  }
  const double t = elapsed / durationMs_;
  // Without an ease the curve is quadratic ease-out: t = 0.5 gives a share of 0.75.
  apply(vars_.ease ? vars_.ease(t) : Quad::easeOut(t));
}

void TweenLite::updateAll() {
  const double now = RunLoop::instance().now();
  std::vector<uint64_t> orders;
  // Orders are copied first since onComplete may start tweens that remove others; each tween is
  // looked up again and skipped when gone.
  for (auto& [order, tw] : active()) orders.push_back(order);
  for (uint64_t order : orders) {
    auto it = active().find(order);
    if (it == active().end()) continue;
    // The shared_ptr copy keeps the tween alive after erase, until its onComplete has run.
    auto tween = it->second;
    tween->update(now);
    if (!tween->finished_) continue;
    active().erase(order);
    // Only a tween that reached its end (its target alive) completes.
    if (!tween->target_.expired() && tween->vars_.onComplete) {
      runGuarded([&] { tween->vars_.onComplete(); }, "a tween's completion");
    }
  }
}

size_t TweenLite::activeCount() {
  return active().size();
}

void TweenLite::killAll() {
  // Each tween is marked finished, so anyone still holding one sees it as over.
  for (auto& [order, t] : active()) t->finished_ = true;
  active().clear();
}

}  // namespace platform
