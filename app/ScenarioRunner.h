#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/ScenarioScript.h"

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
class HeadlessBackend;
}  // namespace platform

namespace app {

// Plays a scenario script on a headless run. The primary touch is touch point 0, fed to
// platform::Input as the device would:
//   tap      press, one frame of the clock, release at the same point;
//   swipe    press, then each frame a move along the line (the last one at the end point),
//            then release there; the MS of the swipe pass in all;
//   down/move/up  at once, with no time passing.
// shot FILE is written relative to the working directory. A command that cannot be carried
// out (no visible object of that name, a file that cannot be written) throws ScriptError;
// a settle that runs out of time is reported on `warnings` and the script goes on.
class ScenarioRunner {
 public:
  // The script's name heads the warnings' lines, as in "menu.txt:12: ...".
  ScenarioRunner(platform::HeadlessBackend& backend, std::string scriptName,
                 std::ostream& warnings);

  void run(const std::vector<ScriptCommand>& commands);
  void run(const ScriptCommand& command);

  // The first visible object, depth first in child order, with the instance name of the
  // path's first part; each further part names a child of the one before. Null if none.
  static platform::DisplayObject* findNamed(platform::DisplayObjectContainer& root,
                                            const std::string& path);

 private:
  platform::HeadlessBackend& backend_;
  std::string scriptName_;
  std::ostream& warnings_;
};

}  // namespace app
