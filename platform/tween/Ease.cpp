/*
 * Easing curves for tweens: a circular ease-in and a bounce made of parabolas.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace platform {

double Circ::easeIn(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return 1 - std::sqrt(1 - t * t);
}

double Bounce::easeOut(double t) {
  constexpr double k = 7.5625;
  if (t < 1 / 2.75) return k * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return k * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return k * t * t + 0.9375;
  }
  // Last parabola: t = 1 gives 7.5625 × (0.125/2.75)² + 0.984375 = 1.
  t -= 2.625 / 2.75;
  return k * t * t + 0.984375;
}

}  // namespace platform
