/*
 * Turns a script's text into checked ScriptCommand values before anything runs. Each line loses
 * what follows '#' and is split on whitespace, and its first word picks a branch. tap @NAME is
 * tested first; a table then gives the argument shape of the numeric commands; settle, rotate and
 * shot have branches of their own. Every number passes through number() and every rotate word
 * through orientations(), and any fault throws ScriptError with the line counted from 1.
 */
#include "app/ScenarioScript.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "platform/events/StageOrientationEvent.h"

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

// The whole word must parse, so "12px", "+5" and "inf" all fail. Only a duration is bounded, to 0
// through MAX_SCRIPT_TIME_MS: "-5" passes as a coordinate but not as a time.
double number(int line, const std::string& word, bool duration) {
  double v = 0;
  const auto r = std::from_chars(word.data(), word.data() + word.size(), v);
  if (r.ec != std::errc() || r.ptr != word.data() + word.size() || !std::isfinite(v)) {
    throw ScriptError(line, "bad number '" + word + "'");
  }
  if (duration && v < 0) throw ScriptError(line, "a time cannot be negative: '" + word + "'");
  if (duration && v > MAX_SCRIPT_TIME_MS) {
    throw ScriptError(line, "a time cannot exceed a day (" +
                                std::to_string(static_cast<long long>(MAX_SCRIPT_TIME_MS)) +
                                " ms): '" + word + "'");
  }
  return v;
}

// The map is built once, on first use. The values, not the script words, end up in the command's
// text.
const std::map<std::string, std::string>& orientations() {
  using platform::StageOrientation;
  static const std::map<std::string, std::string> m{
      {"portrait", StageOrientation::DEFAULT},
      {"upside-down", StageOrientation::UPSIDE_DOWN},
      {"landscape-left", StageOrientation::ROTATED_LEFT},
      {"landscape-right", StageOrientation::ROTATED_RIGHT},
  };
  return m;
}

}  // namespace

std::vector<ScriptCommand> parseScript(const std::string& text) {
  // Arguments of each command: 'p' a coordinate, 'd' milliseconds.
  static const std::map<std::string, std::pair<Kind, std::string>> numeric{
      {"wait", {Kind::Wait, "d"}}, {"down", {Kind::Down, "pp"}}, {"move", {Kind::Move, "pp"}},
      {"up", {Kind::Up, "pp"}},    {"tap", {Kind::Tap, "pp"}},   {"swipe", {Kind::Swipe, "ppppd"}},
  };

  std::vector<ScriptCommand> commands;
  std::istringstream in(text);
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    ++line;
    // Blank and comment-only lines still advance the line count, so errors name the line as
    // written.
    if (const auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;
    const std::string& name = w[0];
    const size_t argc = w.size() - 1;
    // Wait is a placeholder; each branch that does not throw sets the kind.
    ScriptCommand c{Kind::Wait, line, {}, {}};

    // A bare "tap @" fails this test and reaches the table, where one argument against "pp" gives
    // the usage error.
    if (name == "tap" && argc == 1 && w[1].size() > 1 && w[1][0] == '@') {
      c.kind = Kind::TapNamed;
      c.text = w[1].substr(1);
      // A trailing '?' taps the object only if it is shown: generated scripts cannot know
      // what is on the screen.
      if (c.text.back() == '?') {
        c.ifShown = true;
        c.text.pop_back();
      }
      // For example, "a..b" fails on dot == from, and "a." fails on from == size, as does the
      // empty name left by "@?". Any '?' still present fails too.
      for (size_t from = 0;;) {  // every part of a.b.c names something
        const size_t dot = c.text.find('.', from);
        if (dot == from || (dot == std::string::npos && from == c.text.size()) ||
            c.text.find('?') != std::string::npos) {
          throw ScriptError(line, "bad name '" + w[1] + "'");
        }
        if (dot == std::string::npos) break;
        from = dot + 1;
      }
    } else if (auto it = numeric.find(name); it != numeric.end()) {
      const std::string& shape = it->second.second;
      if (argc != shape.size()) {
        const std::string want = name == "tap"     ? "X Y or @NAME"
                                 : name == "swipe" ? "X1 Y1 X2 Y2 MS"
                                 : name == "wait"  ? "MS"
                                                   : "X Y";
        throw ScriptError(line, name + " wants " + want);
      }
      c.kind = it->second.first;
      for (size_t i = 0; i < shape.size(); ++i)
        c.numbers.push_back(number(line, w[i + 1], shape[i] == 'd'));
    } else if (name == "settle") {
      if (argc > 1) throw ScriptError(line, "settle wants at most MS");
      c.kind = Kind::Settle;
      // With no argument, the limit is 5000 ms.
      c.numbers.push_back(argc ? number(line, w[1], true) : 5000.0);
    } else if (name == "rotate") {
      // Any argument count but one yields end(), so it gets the same error as an unknown word.
      auto o = argc == 1 ? orientations().find(w[1]) : orientations().end();
      if (o == orientations().end()) {
        throw ScriptError(line,
                          "rotate wants portrait, upside-down, landscape-left or landscape-right");
      }
      c.kind = Kind::Rotate;
      c.text = o->second;
    } else if (name == "shot") {
      if (argc != 1) throw ScriptError(line, "shot wants FILE");
      c.kind = Kind::Shot;
      c.text = w[1];
    } else {
      throw ScriptError(line, "unknown command '" + name + "'");
    }
    commands.push_back(std::move(c));
  }
  return commands;
}

}  // namespace app
