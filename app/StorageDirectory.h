#pragma once

#include <string>

namespace app {

// Makes sure the storage directory given on the command line can hold the game's files:
// creates it with its parents when it does not exist and tries a write in it (removing
// first the test file of a start killed during its own). False, with the reason in `why`,
// when it cannot be created or written.
bool prepareStorageDirectory(const std::string& dir, std::string& why);

// The same for the default storage directory (platform::Settings, from the environment),
// which nobody asked for by name: when there is none, or it cannot be used, the game plays
// on without a cache. The setting is then cleared, and `why` says what is wrong, for one
// line on the console.
bool prepareDefaultStorageDirectory(std::string& why);

}  // namespace app
