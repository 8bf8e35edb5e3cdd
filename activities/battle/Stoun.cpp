/*
 * Gives each new stone a random look: the ceiling of a draw times the body's frame count, so never
 * frame 0.
 */
#include "activities/battle/Stoun.h"

#include <cmath>

#include "platform/system/Random.h"

namespace cls::interfaces::battlenumber {

Stoun::Stoun(const char* symbol) : MovieClip(symbol) {
  body->gotoAndStop(int(std::ceil(platform::Random::next() * body->totalFrames())));
}

}  // namespace cls::interfaces::battlenumber
