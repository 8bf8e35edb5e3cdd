#pragma once

namespace testing_support {

// Puts every singleton and registry of the game and the platform back as a fresh process
// has them: a new run loop and stage, no symbols, no cached art, the build's settings, an
// iPad in the environment's language, a new sound player, voice tables, language table
// and statistics client, the virtual sound backend, no input under way. Runs before and
// after every test of the unit-test binary, so that tests pass in any order.
void resetEverything();

}  // namespace testing_support
