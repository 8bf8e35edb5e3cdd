#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

// A number no earlier change in this process was given: content that carries the stamp
// of its last change can be told apart from any other content, even content that took
// over the same address after the first was freed.
inline uint64_t nextChangeStamp() {
  static std::atomic<uint64_t> last{0};
  return ++last;
}

}  // namespace platform
