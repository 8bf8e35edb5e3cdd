/*
 * Holds the run's server addresses, application key, storage directory and application directory
 * in one static Values object, built on first access. Each address and the key come from a
 * non-empty environment variable, else the build default. Getters return references into that
 * object, so a setter's value is seen by later calls and through references taken earlier. reset
 * builds a fresh Values, which reads the environment again.
 */
#include "platform/system/Settings.h"

#include <cstdlib>

#ifndef PIPKIN_DEFAULT_STATS_URL
// These are build-time defaults; a compiler definition of the same name replaces each one.
#define PIPKIN_DEFAULT_STATS_URL "https://stats.zelgames.invalid"
#endif
#ifndef PIPKIN_DEFAULT_API_URL
#define PIPKIN_DEFAULT_API_URL "https://api.zelgames.invalid"
#endif
#ifndef PIPKIN_DEFAULT_APP_HASH
#define PIPKIN_DEFAULT_APP_HASH "p1pk1n2024ab"
#endif
#ifndef PIPKIN_DATA_DIR
#define PIPKIN_DATA_DIR "."
#endif

namespace platform {
namespace {

std::string fromEnv(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  // An empty variable counts as unset: PIPKIN_API_URL="" gives the build default.
  return (v && *v) ? std::string(v) : std::string(fallback);
}

// A relative XDG_DATA_HOME is ignored, as the XDG base directory rules say. Without an
// absolute one or an absolute HOME there is none: better no cache than a folder made
// wherever the game happened to be started.
std::string defaultStorage() {
  // Only a path starting with '/' is accepted; "data" or an unset variable is skipped.
  const auto absolute = [](const char* path) { return path && path[0] == '/'; };
  // For example, XDG_DATA_HOME=/d gives "/d/pip-kin".
  if (const char* x = std::getenv("XDG_DATA_HOME"); absolute(x)) return std::string(x) + "/pip-kin";
  if (const char* h = std::getenv("HOME"); absolute(h))
    return std::string(h) + "/.local/share/pip-kin";
  return "";
}

struct Values {
  std::string stats = fromEnv("PIPKIN_STATS_URL", PIPKIN_DEFAULT_STATS_URL);
  std::string api = fromEnv("PIPKIN_API_URL", PIPKIN_DEFAULT_API_URL);
  std::string hash = fromEnv("PIPKIN_APP_HASH", PIPKIN_DEFAULT_APP_HASH);
  std::string storage = defaultStorage();
  // With the default data directory "." this is "./assets", resolved against the working
  // directory.
  std::string application = std::string(PIPKIN_DATA_DIR) + "/assets";
};

Values& values() {
  static Values v;
  return v;
}

}  // namespace

const std::string& Settings::statsUrl() {
  return values().stats;
}
const std::string& Settings::apiUrl() {
  return values().api;
}
const std::string& Settings::appHash() {
  return values().hash;
}
const std::string& Settings::storageDirectory() {
  return values().storage;
}
const std::string& Settings::applicationDirectory() {
  return values().application;
}
void Settings::setStatsUrl(std::string url) {
  values().stats = std::move(url);
}
void Settings::setApiUrl(std::string url) {
  values().api = std::move(url);
}
void Settings::setAppHash(std::string hash) {
  values().hash = std::move(hash);
}
void Settings::setStorageDirectory(std::string dir) {
  values().storage = std::move(dir);
}
void Settings::setApplicationDirectory(std::string dir) {
  values().application = std::move(dir);
}
void Settings::reset() {
  values() = Values{};
}

}  // namespace platform
