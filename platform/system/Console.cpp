/*
 * Sends console text to a replaceable sink once for each distinct text. The sink and the texts
 * already said are kept in one mutex-guarded state shared by the whole process.
 */
#include "platform/system/Console.h"

#include <iostream>
#include <mutex>
#include <set>

#include "platform/system/Log.h"

namespace platform {
namespace {

void standardError(const std::string& line) {
  std::cerr << line << std::endl;
}

struct ConsoleState {
  std::mutex mutex;
  Console::Sink sink = standardError;
  std::set<std::string> said;
};

ConsoleState& state() {
  static ConsoleState s;
  return s;
}

}  // namespace

void Console::say(const std::string& text) {
  auto& s = state();
  Sink sink;
  {
    std::lock_guard lock(s.mutex);
    if (!s.said.insert(text).second) return;
    sink = s.sink;
  }
  // The sink is called after the lock is released, so a sink that itself calls say or setSink does
  // not deadlock.
  sink(text);
  trace(text);
}

void Console::setSink(Sink sink) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.sink = sink ? std::move(sink) : Sink(standardError);
  s.said.clear();
}

}  // namespace platform
