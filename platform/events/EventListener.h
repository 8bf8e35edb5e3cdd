#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/events/Event.h"
#include "platform/system/Error.h"
#include "platform/system/Lifetime.h"

namespace platform {

// One handler as registered with addEventListener. Two listeners are the same when they
// name the same method of the same object, the same free function, or the same id, so a
// second registration can be recognised and ignored. The owner of a method is watched,
// never kept alive: a listener whose owner is gone is skipped and dropped.
class EventListener {
 public:
  // A method of an owner: addEventListener(MouseEvent::CLICK, this, &Main::onCount).
  template <class T, class E>
  EventListener(T* owner, void (T::*method)(E&)) : owner_(owner), watch_(owner->watch()) {
    static_assert(std::is_base_of_v<Lifetime, T>, "listener owners must derive from Lifetime");
    static_assert(std::is_base_of_v<Event, E>, "handlers take an Event or a subclass");
    key_.assign(reinterpret_cast<const char*>(&method), sizeof(method));
    keyType_ = typeid(method);
    watched_ = true;
    fn_ = [owner, method](Event& e) { (owner->*method)(cast<E>(e)); };
  }

  // A free or static function.
  template <class E>
  EventListener(void (*fn)(E&)) : owner_(reinterpret_cast<const void*>(fn)) {
    keyType_ = typeid(fn);
    fn_ = [fn](Event& e) { fn(cast<E>(e)); };
  }

  // A function registered under an id of its own (a local function of a screen). When an
  // owner is given, the function is skipped once the owner is gone.
  template <class E>
  static EventListener function(const void* id, std::function<void(E&)> fn,
                                const Lifetime* owner = nullptr) {
    EventListener l;
    l.owner_ = id;
    l.keyType_ = typeid(void);
    l.fn_ = [fn = std::move(fn)](Event& e) { fn(cast<E>(e)); };
    if (owner) {
      l.watch_ = owner->watch();
      l.watched_ = true;
    }
    return l;
  }

  bool sameAs(const EventListener& other) const {
    return owner_ == other.owner_ && keyType_ == other.keyType_ && key_ == other.key_;
  }
  bool alive() const { return !watched_ || !watch_.expired(); }

  void invoke(Event& e) const {
    auto keep = watch_.lock();
    if (watched_ && !keep) return;
    fn_(e);
  }

 private:
  EventListener() = default;

  template <class E>
  static E& cast(Event& e) {
    if constexpr (std::is_same_v<E, Event>) {
      return e;
    } else {
      auto* typed = dynamic_cast<E*>(&e);
      if (!typed) throw Error(1034, "Type Coercion failed: cannot convert the event " + e.type());
      return *typed;
    }
  }

  const void* owner_ = nullptr;
  std::string key_;
  std::type_index keyType_{typeid(void)};
  std::function<void(Event&)> fn_;
  std::weak_ptr<void> watch_;
  bool watched_ = false;
};

}  // namespace platform
