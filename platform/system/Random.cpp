#include "platform/system/Random.h"

#include <random>

namespace platform {
namespace {

std::mt19937_64& engine() {
  static std::mt19937_64 e{std::random_device{}()};
  return e;
}

}  // namespace

double Random::next() {
  for (;;) {
    // 53 random bits: every double in [0, 1) on a grid of 2^-53; zero is drawn again.
    const double r = double(engine()() >> 11) * 0x1.0p-53;
    if (r > 0.0) return r;
  }
}

void Random::seed(uint64_t s) {
  engine().seed(s);
}

void Random::randomize() {
  engine().seed(std::random_device{}());
}

}  // namespace platform
