/*
 * Plays parsed scenario commands on the headless backend, one after another. Each command advances
 * the virtual clock, waits for pending work, feeds touches as the primary touch point, rotates the
 * stage or writes a PNG. A named tap resolves a dotted path of instance names by a depth-first
 * search through visible children, then taps the centre of the object it finds. A missing target
 * or a file that cannot be written throws ScriptError with the command's line; a settle that times
 * out only writes a warning.
 */
#include "app/ScenarioRunner.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/input/Input.h"
#include "platform/time/RunLoop.h"

namespace app {
namespace {

using platform::DisplayObject;
using platform::DisplayObjectContainer;
using platform::Input;
using platform::RunLoop;

// Every touch from the script uses touch point 0.
constexpr int PRIMARY = 0;

// 'bar.toLeftButton' gives two parts; a path with no dot gives one part.
std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t dot; (dot = path.find('.', from)) != std::string::npos; from = dot + 1) {
    parts.push_back(path.substr(from, dot - from));
  }
  parts.push_back(path.substr(from));
  return parts;
}

// Follows the rest of the path down from a match of its first part.
DisplayObject* follow(DisplayObject* object, const std::vector<std::string>& parts) {
  // Each later part must name a visible direct child of the previous match; a hidden child, or a
  // step through an object that is not a container, yields null.
  for (size_t i = 1; i < parts.size() && object; ++i) {
    auto* c = dynamic_cast<DisplayObjectContainer*>(object);
    object = c ? c->getChildByName(parts[i]) : nullptr;
    if (object && !object->visible) object = nullptr;
  }
  return object;
}

DisplayObject* search(DisplayObjectContainer& container, const std::vector<std::string>& parts) {
  // A child whose name matches is tried first; if the rest of the path fails below it, the search
  // still goes into that child's subtree and then on to later siblings.
  for (const auto& child : container.children()) {
    if (!child->visible) continue;
    if (child->name == parts[0]) {
      if (auto* found = follow(child.get(), parts)) return found;
    }
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get())) {
      if (auto* found = search(*c, parts)) return found;
    }
  }
  return nullptr;
}

}  // namespace

ScenarioRunner::ScenarioRunner(platform::HeadlessBackend& backend, std::string scriptName,
                               std::ostream& warnings)
    : backend_(backend), scriptName_(std::move(scriptName)), warnings_(warnings) {}

DisplayObject* ScenarioRunner::findNamed(DisplayObjectContainer& root, const std::string& path) {
  return search(root, splitPath(path));
}

void ScenarioRunner::run(const std::vector<ScriptCommand>& commands) {
  for (const auto& c : commands) run(c);
}

void ScenarioRunner::run(const ScriptCommand& c) {
  using Kind = ScriptCommand::Kind;
  auto& loop = RunLoop::instance();
  const auto& n = c.numbers;
  switch (c.kind) {
    case Kind::Wait:
      backend_.advance(n[0]);
      break;
    case Kind::Settle:
      // settle returns false when work is still pending at the limit; the script goes on after the
      // warning.
      if (!backend_.settle(n[0])) {
        warnings_ << scriptName_ << ":" << c.line << ": settle: work still pending after " << n[0]
                  << " ms\n";
      }
      break;
    case Kind::Tap:
    case Kind::TapNamed: {
      // A plain tap carries X and Y; a named tap's point is computed below instead.
      double x = n.empty() ? 0 : n[0], y = n.empty() ? 0 : n[1];
      if (c.kind == Kind::TapNamed) {
        DisplayObject* target = findNamed(loop.stage(), c.text);
        if (!target && c.ifShown) {
          // The frame of the tap passes all the same: the script's clock does not hang on
          // what happens to be shown.
          backend_.advance(RunLoop::FRAME_MS);
          break;
        }
        if (!target) throw ScriptError(c.line, "no visible object named '" + c.text + "'");
        // Bounds are in stage coordinates: bounds at x 100 with width 40 give a tap at x 120.
        const auto b = target->getBounds(&loop.stage());
        const auto origin = target->localToGlobal({0, 0});
        // An object that draws nothing is tapped at its own origin.
        x = b.isEmpty() ? origin.x : b.x + b.width / 2;
        y = b.isEmpty() ? origin.y : b.y + b.height / 2;
      }
      // Press and release are one frame apart, so each lands in its own frame.
      Input::touchBegin(PRIMARY, x, y);
      backend_.advance(RunLoop::FRAME_MS);
      Input::touchEnd(PRIMARY, x, y);
      break;
    }
    case Kind::Down:
      Input::touchBegin(PRIMARY, n[0], n[1]);
      break;
    case Kind::Move:
      Input::touchMove(PRIMARY, n[0], n[1]);
      break;
    case Kind::Up:
      Input::touchEnd(PRIMARY, n[0], n[1]);
      break;
    case Kind::Swipe: {
      // Moves come once per frame over MS ms, and at least once: a 0 ms swipe still makes one
      // move, straight to the end point.
      const int steps = std::max(1, static_cast<int>(std::lround(n[4] / RunLoop::FRAME_MS)));
      Input::touchBegin(PRIMARY, n[0], n[1]);
      for (int i = 1; i <= steps; ++i) {
        backend_.advance(n[4] / steps);
        const double t = double(i) / steps;
        Input::touchMove(PRIMARY, n[0] + (n[2] - n[0]) * t, n[1] + (n[3] - n[1]) * t);
      }
      Input::touchEnd(PRIMARY, n[2], n[3]);
      break;
    }
    case Kind::Rotate:
      loop.stage().changeOrientation(c.text);
      break;
    case Kind::Shot:
      if (!backend_.writePng(c.text)) throw ScriptError(c.line, "cannot write '" + c.text + "'");
      break;
  }
}

}  // namespace app
