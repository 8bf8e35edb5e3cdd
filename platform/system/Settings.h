#pragma once

#include <string>

namespace platform {

// Settings of the build that a run may override: the publisher's server addresses, the
// application key and the storage directory. Each starts from the build's value, then the
// environment (PIPKIN_STATS_URL, PIPKIN_API_URL, PIPKIN_APP_HASH), then the executable's
// options. The application key is never an option and is never logged.
class Settings {
 public:
  static const std::string& statsUrl();
  static const std::string& apiUrl();
  static const std::string& appHash();
  // The application storage directory: $XDG_DATA_HOME/pip-kin, else
  // $HOME/.local/share/pip-kin; empty for none (the game then keeps no cache).
  static const std::string& storageDirectory();
  // The application directory: where lang/, sounds/, fonts/ and the symbol library lie.
  static const std::string& applicationDirectory();

  static void setStatsUrl(std::string url);
  static void setApiUrl(std::string url);
  static void setAppHash(std::string hash);
  static void setStorageDirectory(std::string dir);
  static void setApplicationDirectory(std::string dir);

  // Back to the build's values and the environment's (tests).
  static void reset();
};

}  // namespace platform
