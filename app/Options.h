#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// The command line of pipkin. Options take their value as the next argument or after '='
// (--lang ru, --lang=ru); a later option overrides an earlier one.
struct Options {
  double screenHeight = 1536;  // an iPad
  // A language code, lower case: "ru" for --lang ru_RU.
  std::optional<std::string> language;
  std::optional<std::string> storage;
  std::optional<std::string> statsUrl;
  std::optional<std::string> apiUrl;
  std::optional<uint64_t> seed;
  bool headless = false;
  std::optional<std::string> script;
  std::optional<std::string> log;
  bool help = false;
};

// A command line that pipkin does not understand; the message says what is wrong.
class OptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses the arguments after the program's name.
Options parseOptions(const std::vector<std::string>& args);

// The text of --help.
std::string usage();

struct StageSize {
  int width;
  int height;
  bool operator==(const StageSize&) const = default;
};

// The layout's stage for a screen height: the iPad's 1024x768 above 1000 pixels, the
// iPhone's 480x320 otherwise.
StageSize stageSizeFor(double screenHeight);

}  // namespace app
