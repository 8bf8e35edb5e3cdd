#pragma once

#include <string>

namespace platform {

class EventDispatcher;

// Where a dispatched event is on its way along the display list.
struct EventPhase {
  static constexpr int NONE = 0;
  static constexpr int CAPTURING_PHASE = 1;
  static constexpr int AT_TARGET = 2;
  static constexpr int BUBBLING_PHASE = 3;
};

class Event {
 public:
  inline static const std::string COMPLETE = "complete";
  inline static const std::string ADDED_TO_STAGE = "addedToStage";
  inline static const std::string REMOVED_FROM_STAGE = "removedFromStage";
  inline static const std::string SOUND_COMPLETE = "soundComplete";

  explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
      : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
  virtual ~Event() = default;

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }
  bool cancelable() const { return cancelable_; }
  int eventPhase() const { return phase_; }
  EventDispatcher* target() const { return target_; }
  EventDispatcher* currentTarget() const { return currentTarget_; }

  // The target as a given class, or null when it is not one.
  template <class T>
  T* targetAs() const {
    return dynamic_cast<T*>(target_);
  }

  // Cancels the default behaviour; only cancelable events take notice.
  void preventDefault() {
    if (cancelable_) prevented_ = true;
  }
  bool isDefaultPrevented() const { return prevented_; }

 private:
  friend class EventDispatcher;

  std::string type_;
  bool bubbles_;
  bool cancelable_;
  bool prevented_ = false;
  int phase_ = EventPhase::NONE;
  EventDispatcher* target_ = nullptr;
  EventDispatcher* currentTarget_ = nullptr;
};

}  // namespace platform
