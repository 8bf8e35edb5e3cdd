/*
 * Checks the scenario script parser from both sides. One script that uses every command form must
 * parse into an exact list of commands. Each script in a table of bad scripts must throw a
 * ScriptError that carries the line it failed on and its message. The expected commands are
 * compared one by one after a size check, so a mismatch reports its index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScenarioScript.h"
#include "platform/events/StageOrientationEvent.h"

using app::parseScript;
using app::ScriptCommand;
using app::ScriptError;
using Kind = ScriptCommand::Kind;
using platform::StageOrientation;

namespace {

TEST(ScenarioScriptTest, ReadsEveryCommand) {
  const auto commands = parseScript(
      "# a whole scenario\n"
      "wait 250\n"
      "settle\n"
      "settle 1500   # loads\n"
      "\n"
      "tap 10 20.5\n"
      "tap @menu.btnCount\n"
      "tap @menu.btnCount?\n"
      "  down\t1 2\n"
      "move 3 4\n"
      "up -5 6\r\n"
      "swipe 0 0 100 50 300\n"
      "rotate portrait\n"
      "rotate upside-down\n"
      "rotate landscape-left\n"
      "rotate landscape-right\n"
      "shot out/menu.png\n");
  // Each entry holds the kind, the 1-based source line, the numeric arguments and then a text or
  // orientation argument. A bare "settle" is expected to carry 5000 ms. A trailing "?" on a name
  // is dropped from the name and sets the last field instead. "portrait" maps to DEFAULT.
  const std::vector<ScriptCommand> expected{
      {Kind::Wait, 2, {250}, ""},
      {Kind::Settle, 3, {5000}, ""},
      {Kind::Settle, 4, {1500}, ""},
      {Kind::Tap, 6, {10, 20.5}, ""},
      {Kind::TapNamed, 7, {}, "menu.btnCount"},
      {Kind::TapNamed, 8, {}, "menu.btnCount", true},
      {Kind::Down, 9, {1, 2}, ""},
      {Kind::Move, 10, {3, 4}, ""},
      {Kind::Up, 11, {-5, 6}, ""},
      {Kind::Swipe, 12, {0, 0, 100, 50, 300}, ""},
      {Kind::Rotate, 13, {}, StageOrientation::DEFAULT},
      {Kind::Rotate, 14, {}, StageOrientation::UPSIDE_DOWN},
      {Kind::Rotate, 15, {}, StageOrientation::ROTATED_LEFT},
      {Kind::Rotate, 16, {}, StageOrientation::ROTATED_RIGHT},
      {Kind::Shot, 17, {}, "out/menu.png"},
  };
  // This is an ASSERT so that the loop below never indexes past the end of commands.
  ASSERT_EQ(commands.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(commands[i], expected[i]) << "command " << i;
}

// The cases show that command names are case sensitive ("Wait") and that a number must fill its
// whole token ("10ms"). "nan" is a bad number. Times must lie within 0 to 86400000 ms, and the
// message quotes the token as it was written. A lone "@" counts as a missing argument, while empty
// name segments, a trailing dot or a "?" anywhere but the end make a bad name.
TEST(ScenarioScriptTest, ErrorsNameTheLineAndTheFault) {
  struct Case {
    const char* script;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"wait 10\njump 1 2\n", 2, "unknown command 'jump'"},
      {"Wait 10\n", 1, "unknown command 'Wait'"},
      {"wait ten\n", 1, "bad number 'ten'"},
      {"wait 10ms\n", 1, "bad number '10ms'"},
      {"wait -5\n", 1, "a time cannot be negative: '-5'"},
      {"wait\n", 1, "wait wants MS"},
      {"\n\ntap 10\n", 3, "tap wants X Y or @NAME"},
      {"tap @\n", 1, "tap wants X Y or @NAME"},
      {"tap @a..b\n", 1, "bad name '@a..b'"},
      {"tap @a.\n", 1, "bad name '@a.'"},
      {"tap @?\n", 1, "bad name '@?'"},
      {"tap @a?.b\n", 1, "bad name '@a?.b'"},
      {"tap 1 2 3\n", 1, "tap wants X Y or @NAME"},
      {"down 1\n", 1, "down wants X Y"},
      {"move x 1\n", 1, "bad number 'x'"},
      {"swipe 0 0 10 10\n", 1, "swipe wants X1 Y1 X2 Y2 MS"},
      {"swipe 0 0 10 10 -1\n", 1, "a time cannot be negative: '-1'"},
      {"wait 1e300\n", 1, "a time cannot exceed a day (86400000 ms): '1e300'"},
      {"wait 1\nwait 1e9\n", 2, "a time cannot exceed a day (86400000 ms): '1e9'"},
      {"wait 86400001\n", 1, "a time cannot exceed a day (86400000 ms): '86400001'"},
      {"swipe 0 0 10 10 1e12\n", 1, "a time cannot exceed a day (86400000 ms): '1e12'"},
      {"settle 1e300\n", 1, "a time cannot exceed a day (86400000 ms): '1e300'"},
      {"settle 1 2\n", 1, "settle wants at most MS"},
      {"settle nan\n", 1, "bad number 'nan'"},
      {"rotate sideways\n", 1,
       "rotate wants portrait, upside-down, landscape-left or landscape-right"},
      {"rotate\n", 1, "rotate wants portrait, upside-down, landscape-left or landscape-right"},
      {"shot\n", 1, "shot wants FILE"},
  };
  // The day limit is inclusive: exactly 86400000 passes, while 86400001 fails in the table.
  EXPECT_NO_THROW(parseScript("wait 86400000\n"));  // a whole day is still allowed
  for (const auto& c : cases) {
    try {
      parseScript(c.script);
      ADD_FAILURE() << "accepted: " << c.script;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line(), c.line) << c.script;
      EXPECT_EQ(std::string(e.what()), c.message) << c.script;
    }
  }
}

}  // namespace
