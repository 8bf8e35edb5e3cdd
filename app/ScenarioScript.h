#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace app {

// A fault of a scenario script, at a line of it (counted from 1).
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// The longest wait, settle or swipe a command may ask for: a day of game time, so that a
// script always ends.
constexpr double MAX_SCRIPT_TIME_MS = 24.0 * 60 * 60 * 1000;

// One command of a scenario script, checked when the script is read so that a typo at the
// end fails before anything runs.
struct ScriptCommand {
  enum class Kind { Wait, Settle, Tap, TapNamed, Down, Move, Up, Swipe, Rotate, Shot };

  Kind kind;
  int line;
  std::vector<double> numbers;  // coordinates and milliseconds, in the order written
  std::string text;             // the name path of tap @, the stage orientation, the file
  bool ifShown = false;         // tap @NAME?: a frame passes when no such object is shown

  bool operator==(const ScriptCommand&) const = default;
};

// Reads a whole script. Throws ScriptError for an unknown command, a missing or extra
// argument, or a bad number.
std::vector<ScriptCommand> parseScript(const std::string& text);

}  // namespace app
