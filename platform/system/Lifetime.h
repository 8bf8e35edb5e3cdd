#pragma once

#include <functional>
#include <memory>

namespace platform {

// Lets callbacks refer to their owner weakly. An object that owns handlers (a screen,
// a service) derives from Lifetime; whatever holds a handler of it (an event listener,
// a running timer, a tween's completion) keeps only a watch and skips the call once
// the owner is gone. Works from the owner's constructor on, unlike weak_from_this().
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  virtual ~Lifetime() = default;

  std::weak_ptr<void> watch() const { return token_; }

 private:
  std::shared_ptr<char> token_;
};

// A call without arguments whose owner may die before it is made: completions of
// tweens, deferred work. An unowned callback (a free function) is always alive.
class Callback {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  // A free function or a lambda that captures nothing it does not own.
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&>>>
  Callback(F fn) : fn_(std::move(fn)) {}

  template <class T>
  Callback(T* owner, void (T::*method)())
      : fn_([owner, method] { (owner->*method)(); }), watch_(owner->watch()), watched_(true) {}

  // A lambda that belongs to an owner (captures it raw) and must not run once it is gone.
  static Callback owned(const Lifetime* owner, std::function<void()> fn) {
    Callback c;
    c.fn_ = std::move(fn);
    c.watch_ = owner->watch();
    c.watched_ = true;
    return c;
  }

  explicit operator bool() const { return static_cast<bool>(fn_); }
  bool alive() const { return fn_ && (!watched_ || !watch_.expired()); }

  // Runs the call unless its owner has died. Returns whether it ran.
  bool operator()() const {
    if (!alive()) return false;
    auto keep = watch_.lock();  // the owner cannot die halfway through its own handler
    fn_();
    return true;
  }

 private:
  std::function<void()> fn_;
  std::weak_ptr<void> watch_;
  bool watched_ = false;
};

}  // namespace platform
