#pragma once

#include <cstdint>

namespace platform {

// The uniform random number R of the games, in (0, 1): never exactly 0, since a draw of
// 0 would give no picture, question or side. Seedable, so a run can be repeated.
class Random {
 public:
  static double next();
  static void seed(uint64_t seed);
  // Reseeds from the system's entropy.
  static void randomize();
};

}  // namespace platform
