#pragma once

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace cls::interfaces {

// What the task generators of the activities share. The draws, their order and the
// roundings are the game's contract: the same draws always give the same tasks.

// A uniform number in [0, 1). A task given none draws from the platform's source, which
// never returns 0.
using RandomSource = std::function<double()>;

// The platform's source unless `random` is given.
RandomSource orPlatformRandom(RandomSource random);

// Swaps each element, from the last down to the second, with the one at i × R rounded to
// the nearest index, so both ends have half weight: the game's own shuffle, kept as it is
// rather than made uniform. One draw per element but the first.
void shuffle(std::vector<double>& list, const RandomSource& random);

// The answers to offer, in button order: the true one and three near misses within 3 of
// it, none below 1 nor above `largest`. The near misses are shuffled, the first three
// kept, and the four shuffled again.
std::vector<double> answerSet(double trueAnswer, const RandomSource& random,
                              double largest = std::numeric_limits<double>::infinity());

// A whole number as the game writes it in texts, cue names and digit rows: "7", "42".
std::string wholeText(double v);

}  // namespace cls::interfaces
