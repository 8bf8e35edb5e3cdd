#pragma once

#include <functional>

namespace platform {

// Maps the share of time elapsed, t in [0, 1], to the share of the way covered.
using Ease = std::function<double(double)>;

struct Quad {
  // The tweens' default.
  static double easeOut(double t) { return 1 - (1 - t) * (1 - t); }
};

struct Circ {
  static double easeIn(double t);
};

struct Bounce {
  static double easeOut(double t);
};

struct Linear {
  static double easeNone(double t) { return t; }
};

}  // namespace platform
