#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/Event.h"
#include "platform/events/EventListener.h"
#include "platform/system/Lifetime.h"

namespace platform {

// Registration and dispatch of events. On the display list an event travels in three
// phases: capture (from the stage down to the target's parent, capture listeners only),
// at the target (ordinary listeners), and bubble (back up, ordinary listeners) when the
// event bubbles. Higher priority runs first, then order of registration. Registering the
// same handler twice for one type and phase is ignored. Listeners may be added or removed
// while an event is being dispatched: an added one hears the next event, a removed one
// hears nothing more. An error thrown by a handler is written as a trace line and the
// dispatch goes on with the next listener.
class EventDispatcher : public Lifetime, public std::enable_shared_from_this<EventDispatcher> {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  ~EventDispatcher() override = default;

  void addEventListener(const std::string& type, EventListener listener, bool useCapture = false,
                        int priority = 0);
  void removeEventListener(const std::string& type, const EventListener& listener,
                           bool useCapture = false);

  template <class T, class E>
  void addEventListener(const std::string& type, T* owner, void (T::*method)(E&),
                        bool useCapture = false, int priority = 0) {
    addEventListener(type, EventListener(owner, method), useCapture, priority);
  }
  template <class T, class E>
  void removeEventListener(const std::string& type, T* owner, void (T::*method)(E&),
                           bool useCapture = false) {
    removeEventListener(type, EventListener(owner, method), useCapture);
  }

  // Returns false when a listener cancelled the event with preventDefault.
  bool dispatchEvent(Event& event);
  bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

  // Whether this object has a listener for the type (in either phase).
  bool hasEventListener(const std::string& type) const;
  // Whether this object or one on its way up the display list has a listener for the type.
  bool willTrigger(const std::string& type) const;

 protected:
  // The next object up the event flow: the display list parent.
  virtual EventDispatcher* eventParent() const { return nullptr; }

 private:
  struct Entry {
    EventListener listener;
    int priority;
    bool removed = false;
  };
  using EntryList = std::vector<std::shared_ptr<Entry>>;

  void invokeListeners(Event& event, bool capture);
  std::map<std::string, EntryList>& table(bool capture) { return capture ? capture_ : bubble_; }

  std::map<std::string, EntryList> bubble_;
  std::map<std::string, EntryList> capture_;
};

}  // namespace platform
