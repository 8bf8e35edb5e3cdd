/*
 * Keeps two listener tables per event type, one for capture and one for the target and bubble
 * phases, each list ordered by descending priority. Adding prunes dead entries and ignores a
 * duplicate. Removing flags the shared entry, so a dispatch already running skips it.
 * dispatchEvent collects the parent chain and holds strong references to it. It then runs capture
 * from the topmost ancestor down, the target, and bubbling back up, each through invokeListeners.
 */
#include "platform/events/EventDispatcher.h"

#include <algorithm>

#include "platform/system/Log.h"

namespace platform {

void EventDispatcher::addEventListener(const std::string& type, EventListener listener,
                                       bool useCapture, int priority) {
  auto& list = table(useCapture)[type];
  // Drops entries whose owner is gone or that were flagged removed, so the list does not fill with
  // dead handlers.
  std::erase_if(list, [](const auto& e) { return e->removed || !e->listener.alive(); });
  for (const auto& e : list) {
    if (e->listener.sameAs(listener)) return;
  }
  auto entry = std::make_shared<Entry>(Entry{std::move(listener), priority});
  // Stable: after every entry of equal or higher priority.
  auto pos = std::find_if(list.begin(), list.end(),
                          [priority](const auto& e) { return e->priority < priority; });
  // For example, with priorities [5, 0, 0], a new 0 goes to index 3 and a new 3 to index 1.
  list.insert(pos, std::move(entry));
}

void EventDispatcher::removeEventListener(const std::string& type, const EventListener& listener,
                                          bool useCapture) {
  auto& t = table(useCapture);
  auto it = t.find(type);
  if (it == t.end()) return;
  auto& list = it->second;
  for (auto i = list.begin(); i != list.end(); ++i) {
    // The flag must be set before erasing: a running dispatch holds a snapshot that shares this
    // entry and checks the flag.
    if ((*i)->listener.sameAs(listener)) {
      (*i)->removed = true;
      list.erase(i);
      return;
    }
  }
}

void EventDispatcher::invokeListeners(Event& event, bool capture) {
  auto& t = table(capture);
  auto it = t.find(event.type());
  if (it == t.end()) return;
  // A copy: handlers may change the registrations of this very object.
  const EntryList snapshot = it->second;
  event.currentTarget_ = this;
  for (const auto& entry : snapshot) {
    if (entry->removed) continue;
    // The owner died after the snapshot was taken; the entry is flagged here, and the next
    // addEventListener of this type drops it.
    if (!entry->listener.alive()) {
      entry->removed = true;
      continue;
    }
    runGuarded([&] { entry->listener.invoke(event); }, "a handler of " + event.type());
  }
}

bool EventDispatcher::dispatchEvent(Event& event) {
  // Everything on the way stays alive until the dispatch is over, even when a handler
  // removes it from the display list.
  std::vector<std::shared_ptr<EventDispatcher>> keep;
  std::vector<EventDispatcher*> ancestors;
  // Nearest parent first: a target in a sprite on the stage gives [sprite, stage].
  for (EventDispatcher* p = eventParent(); p; p = p->eventParent()) ancestors.push_back(p);
  keep.reserve(ancestors.size() + 1);
  // Locking fails for an object not owned by a shared_ptr, which is then simply not held.
  if (auto self = weak_from_this().lock()) keep.push_back(self);
  for (auto* p : ancestors) {
    if (auto s = p->weak_from_this().lock()) keep.push_back(s);
  }

  event.target_ = this;
  event.prevented_ = false;

  event.phase_ = EventPhase::CAPTURING_PHASE;
  // Capture runs in reverse order, stage first; the target's own capture listeners never run.
  for (auto i = ancestors.rbegin(); i != ancestors.rend(); ++i) (*i)->invokeListeners(event, true);

  event.phase_ = EventPhase::AT_TARGET;
  invokeListeners(event, false);

  if (event.bubbles()) {
    event.phase_ = EventPhase::BUBBLING_PHASE;
    for (auto* p : ancestors) p->invokeListeners(event, false);
  }

  event.phase_ = EventPhase::NONE;
  event.currentTarget_ = nullptr;
  return !event.isDefaultPrevented();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  for (const auto* t : {&bubble_, &capture_}) {
    auto it = t->find(type);
    if (it == t->end()) continue;
    for (const auto& e : it->second) {
      if (!e->removed && e->listener.alive()) return true;
    }
  }
  return false;
}

bool EventDispatcher::willTrigger(const std::string& type) const {
  // Starts with this object itself, then each parent in turn.
  for (const EventDispatcher* p = this; p; p = p->eventParent()) {
    if (p->hasEventListener(type)) return true;
  }
  return false;
}

}  // namespace platform
