#pragma once

#include <atomic>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace platform {

namespace detail {
inline std::atomic<uint64_t>& lastChange() {
  static std::atomic<uint64_t> last{0};
  return last;
}
}  // namespace detail

// A number no earlier change in this process was given: content that carries the stamp
// of its last change can be told apart from any other content, even content that took
// over the same address after the first was freed. Every change to what may be drawn
// takes one.
inline uint64_t nextChangeStamp() {
  return ++detail::lastChange();
}

// The stamp of the latest change to anything that may be drawn: while it stays the same,
// a frame shows what the one before showed.
inline uint64_t lastChangeStamp() {
  return detail::lastChange().load(std::memory_order_relaxed);
}

// A plain field of a drawn object that a handler sets freely: each assignment of another
// value takes a change stamp, so that no change can go unseen by the renderer.
template <typename T>
class Drawn {
 public:
  Drawn() = default;
  explicit Drawn(T value) : value_(std::move(value)) {}
  Drawn(const Drawn&) = default;

  Drawn& operator=(T value) {
    if (!(value == value_)) {
      value_ = std::move(value);
      nextChangeStamp();
    }
    return *this;
  }
  Drawn& operator=(const Drawn& other) { return *this = other.value_; }
  template <typename U>
  Drawn& operator+=(const U& d) {
    return *this = T(value_ + d);
  }
  template <typename U>
  Drawn& operator-=(const U& d) {
    return *this = T(value_ - d);
  }
  template <typename U>
  Drawn& operator*=(const U& d) {
    return *this = T(value_ * d);
  }
  template <typename U>
  Drawn& operator/=(const U& d) {
    return *this = T(value_ / d);
  }

  operator const T&() const { return value_; }
  const T& value() const { return value_; }

  // For a field that holds a pointer or an object: what std::shared_ptr and the like offer.
  decltype(auto) operator->() const requires std::is_class_v<T> {
    if constexpr (requires(const T& t) { t.operator->(); }) {
      return value_.operator->();
    } else {
      return &value_;
    }
  }
  decltype(auto) operator*() const requires requires(const T& t) { *t; }
  { return *value_; }
  auto get() const requires requires(const T& t) { t.get(); }
  { return value_.get(); }
  explicit operator bool() const requires std::is_class_v<T> && std::is_constructible_v<bool, T> {
    return static_cast<bool>(value_);
  }
  friend bool operator==(const Drawn& a, const T& b) requires std::is_class_v<T> {
    return a.value_ == b;
  }

 private:
  T value_{};
};

}  // namespace platform
