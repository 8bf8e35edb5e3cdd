#include "platform/display/MovieClip.h"

#include <algorithm>

#include "platform/display/Symbols.h"
#include "platform/system/Log.h"

namespace platform {
namespace {

// Every clip that exists, in order of creation: clips play on and off the display list.
// Walked twice a frame, so it is a plain array by creation number that holds what the walks
// look for, leaving the clips themselves untouched (a tracing page has hundreds of dots,
// and a still screen would pay a cache miss for each, sixty times a second). A destroyed
// clip leaves a hole, swept out once holes are half of it. Never destroyed: clips that
// outlive main() (on a stage held by a static) still unregister.
struct Registry {
  struct Entry {
    uint64_t seq;
    MovieClip* clip;
    bool moves = true;    // may move on a frame at the next advance
    bool pending = true;  // its current frame's script has yet to run
  };
  std::vector<Entry> clips;
  size_t holes = 0;

  std::vector<Entry>::iterator at(uint64_t seq) {
    return std::lower_bound(clips.begin(), clips.end(), seq,
                            [](const Entry& entry, uint64_t s) { return entry.seq < s; });
  }
  Entry* entry(uint64_t seq) {
    auto it = at(seq);
    return it != clips.end() && it->seq == seq && it->clip ? &*it : nullptr;
  }
  MovieClip* find(uint64_t seq) {
    Entry* e = entry(seq);
    return e ? e->clip : nullptr;
  }
  void remove(uint64_t seq) {
    auto it = at(seq);
    if (it == clips.end() || it->seq != seq) return;
    it->clip = nullptr;
    if (++holes > clips.size() / 2) {
      std::erase_if(clips, [](const Entry& entry) { return entry.clip == nullptr; });
      holes = 0;
    }
  }
};

Registry& registry() {
  static auto* clips = new Registry();
  return *clips;
}
uint64_t nextSeq = 1;

std::shared_ptr<const TimelineDef> emptyTimeline() {
  static auto def = std::make_shared<const TimelineDef>();
  return def;
}

void place(DisplayObject& object, const Placement& p) {
  object.x = p.x;
  object.y = p.y;
  object.scaleX = p.scaleX;
  object.scaleY = p.scaleY;
  object.rotation = p.rotation;
  object.alpha = p.alpha;
}

// The clips a phase has work for, as they stand when it begins. Handlers may destroy clips
// on the way, so each is looked up again before it is touched.
template <class Wanted>
std::vector<uint64_t> snapshot(Wanted wanted) {
  std::vector<uint64_t> seqs;
  for (const Registry::Entry& e : registry().clips) {
    if (e.clip && wanted(e)) seqs.push_back(e.seq);
  }
  return seqs;
}

}  // namespace

MovieClip::MovieClip() : timeline_(emptyTimeline()) {
  registerClip();
}

MovieClip::MovieClip(std::shared_ptr<const TimelineDef> timeline)
    : timeline_(timeline ? std::move(timeline) : emptyTimeline()) {
  registerClip();
}

MovieClip::MovieClip(const std::string& symbolName) : timeline_(Symbols::timeline(symbolName)) {
  if (!timeline_) {
    trace("No timeline for the symbol " + symbolName);
    timeline_ = emptyTimeline();
  }
  registerClip();
}

void MovieClip::registerClip() {
  seq_ = nextSeq++;
  registry().clips.push_back({seq_, this});
  slots_.resize(timeline_->layers.size());
  enterFrame(1);
}

MovieClip::~MovieClip() {
  registry().remove(seq_);
}

size_t MovieClip::liveCount() {
  return registry().clips.size() - registry().holes;
}

std::string MovieClip::currentLabel() const {
  std::string best;
  int bestFrame = 0;
  for (const auto& l : timeline_->labels) {
    if (l.frame <= current_ && l.frame >= bestFrame) {
      best = l.name;
      bestFrame = l.frame;
    }
  }
  return best;
}

void MovieClip::addFrameScript(int frameIndex, std::function<void()> fn) {
  if (fn) {
    scripts_[frameIndex] = std::move(fn);
  } else {
    scripts_.erase(frameIndex);
  }
}

int MovieClip::resolveLabel(const std::string& label) const {
  const int frame = timeline_->frameOfLabel(label);
  if (frame == 0) {
    trace("ArgumentError: Error #2109: Frame label " + label + " not found in " +
          (timeline_->symbol.empty() ? std::string("the clip") : timeline_->symbol) + ".");
  }
  return frame;
}

void MovieClip::gotoAndStop(int frame) {
  goTo(frame, false);
}
void MovieClip::gotoAndPlay(int frame) {
  goTo(frame, true);
}

void MovieClip::gotoAndStop(const std::string& label) {
  if (int f = resolveLabel(label)) goTo(f, false);
}

void MovieClip::gotoAndPlay(const std::string& label) {
  if (int f = resolveLabel(label)) goTo(f, true);
}

void MovieClip::play() {
  playing_ = true;
  noteState();
}

void MovieClip::stop() {
  playing_ = false;
  noteState();
}

void MovieClip::noteState() const {
  if (Registry::Entry* e = registry().entry(seq_)) {
    e->moves = justCreated_ || (playing_ && totalFrames() > 1);
    e->pending = pendingScript_;
  }
}

void MovieClip::goTo(int frame, bool play) {
  playing_ = play;
  frame = std::clamp(frame, 1, totalFrames());
  // A jump to the frame the clip stands on runs nothing.
  if (frame == current_) {
    noteState();
    return;
  }
  justCreated_ = false;
  enterFrame(frame);
  pendingScript_ = false;
  noteState();
  runScript(frame);
}

void MovieClip::runScript(int frame) {
  auto it = scripts_.find(frame - 1);
  if (it == scripts_.end()) return;
  auto keep = weak_from_this().lock();
  auto fn = it->second;  // the script may replace itself
  runGuarded(fn, "a frame script");
}

int MovieClip::insertionIndex(size_t layer) const {
  // Below the timeline children of higher layers; above those of lower layers.
  int afterLower = 0;
  for (size_t l = 0; l < slots_.size(); ++l) {
    auto obj = slots_[l].object.lock();
    if (!obj || obj->parent() != this) continue;
    const int idx = getChildIndex(obj.get());
    if (l < layer) afterLower = std::max(afterLower, idx + 1);
  }
  int firstHigher = numChildren();
  for (size_t l = layer + 1; l < slots_.size(); ++l) {
    auto obj = slots_[l].object.lock();
    if (!obj || obj->parent() != this) continue;
    firstHigher = std::min(firstHigher, getChildIndex(obj.get()));
  }
  return std::min(std::max(afterLower, 0), firstHigher);
}

void MovieClip::enterFrame(int frame) {
  current_ = frame;
  const auto& layers = timeline_->layers;
  for (size_t l = 0; l < layers.size(); ++l) {
    const Span* span = layers[l].spanAt(frame);
    Slot& slot = slots_[l];
    auto obj = slot.object.lock();
    if (obj && obj->parent() != this) {
      // Code took it elsewhere; the timeline lets it go.
      obj.reset();
      slot.object.reset();
    }
    if (slot.span == span) {
      if (obj && span && span->animated()) place(*obj, span->placementAt(frame));
      continue;
    }
    if (obj) removeChild(obj.get());
    slot.span = span;
    slot.object.reset();
    if (!span) continue;
    auto child = Symbols::create(span->symbol);
    if (!child) continue;
    child->name = span->name;
    place(*child, span->placementAt(frame));
    slot.object = child;
    addChildAt(child, insertionIndex(l));
  }
}

void MovieClip::advanceAll() {
  // Most clips stand still (a tracing page has hundreds of dots): only moving ones are visited.
  for (uint64_t seq : snapshot([](const Registry::Entry& e) { return e.moves; })) {
    MovieClip* clip = registry().find(seq);
    if (!clip) continue;
    if (clip->justCreated_) {
      clip->justCreated_ = false;
      clip->noteState();
      continue;
    }
    if (!clip->playing_ || clip->totalFrames() <= 1) continue;
    const int next = clip->current_ >= clip->totalFrames() ? 1 : clip->current_ + 1;
    clip->enterFrame(next);
    clip->pendingScript_ = true;
    clip->noteState();
  }
}

void MovieClip::runEnteredScripts() {
  for (uint64_t seq : snapshot([](const Registry::Entry& e) { return e.pending; })) {
    MovieClip* clip = registry().find(seq);
    if (!clip) continue;
    if (!clip->pendingScript_) continue;
    clip->pendingScript_ = false;
    clip->noteState();
    clip->runScript(clip->current_);
  }
}

}  // namespace platform
