#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/Timeline.h"
#include "platform/system/Error.h"

namespace platform {

// A sprite with a timeline. Its rules, which the game's frame scripts rely on, are written
// down in platform/display/TIMELINE.md.
class MovieClip : public Sprite {
 public:
  // A clip of one empty frame.
  MovieClip();
  explicit MovieClip(std::shared_ptr<const TimelineDef> timeline);
  // The authored timeline of a library symbol.
  explicit MovieClip(const std::string& symbolName);
  ~MovieClip() override;

  int currentFrame() const { return current_; }
  int totalFrames() const { return timeline_->totalFrames; }
  // The label of the current frame or of the nearest labelled frame before it; empty if none.
  std::string currentLabel() const;
  bool isPlaying() const { return playing_; }

  void play();
  void stop();
  void gotoAndStop(int frame);
  void gotoAndStop(const std::string& label);
  void gotoAndPlay(int frame);
  void gotoAndPlay(const std::string& label);

  // Runs fn whenever the playhead enters the frame with this 0-based index.
  void addFrameScript(int frameIndex, std::function<void()> fn);

  // The run loop's two timeline phases of a frame: every playing clip moves on one frame
  // and builds its children, then the scripts of the frames just entered run.
  static void advanceAll();
  static void runEnteredScripts();
  // How many clips exist (tests and benchmarks).
  static size_t liveCount();

 private:
  struct Slot {
    const Span* span = nullptr;
    std::weak_ptr<DisplayObject> object;
  };

  void registerClip();
  // Tells the registry whether the clip may move on and has a script to run.
  void noteState() const;
  void goTo(int frame, bool play);
  int resolveLabel(const std::string& label) const;
  // Moves the playhead and makes the display list match the frame.
  void enterFrame(int frame);
  void runScript(int frame);
  int insertionIndex(size_t layer) const;

  std::shared_ptr<const TimelineDef> timeline_;
  std::vector<Slot> slots_;
  std::map<int, std::function<void()>> scripts_;  // by 0-based frame index
  int current_ = 1;
  bool playing_ = true;
  bool pendingScript_ = true;  // the current frame's script has yet to run
  bool justCreated_ = true;    // shows frame 1 for one frame before it moves on
  uint64_t seq_ = 0;
};

// A field bound to a named child: it always refers to the child of that name on the
// current frame, and reading through it while there is none is a null-reference error.
template <class T>
class Named {
 public:
  Named(const DisplayObjectContainer* owner, std::string name)
      : owner_(owner), name_(std::move(name)) {}

  T* get() const { return dynamic_cast<T*>(owner_->getChildByName(name_)); }
  T* operator->() const {
    T* p = get();
    if (!p) throw NullReferenceError("(" + name_ + ")");
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  const std::string& name() const { return name_; }

 private:
  const DisplayObjectContainer* owner_;
  std::string name_;
};

}  // namespace platform
