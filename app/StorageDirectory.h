#pragma once

#include <string>

namespace app {

// Makes sure the storage directory given on the command line can hold the game's files:
// creates it with its parents when it does not exist and tries a write in it (removing
// first the test file of a start killed during its own). False, with the reason in `why`,
// when it cannot be created or written.
bool prepareStorageDirectory(const std::string& dir, std::string& why);

}  // namespace app
