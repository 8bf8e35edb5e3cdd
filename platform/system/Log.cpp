/*
 * Keeps one process-wide set of line sinks and trace sinks behind a single mutex, along with the
 * clock that stamps event lines. write and trace copy the sink map under the lock and call the
 * sinks only after releasing it, so a sink may itself write, trace, or add and remove sinks
 * without deadlocking. Both kinds of sink draw ids from one counter, which is why removeSink can
 * erase from both maps. With no clock installed, every line is stamped 0.
 */
#include "platform/system/Log.h"

#include <cmath>
#include <exception>
#include <map>
#include <mutex>

namespace platform {
namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, EventLog::Sink> sinks;
  std::map<int, EventLog::Sink> traceSinks;
  std::function<double()> clock;
  int nextId = 1;
};

LogState& state() {
  static LogState s;
  return s;
}

}  // namespace

void EventLog::write(const std::string& line) {
  auto& s = state();
  std::map<int, Sink> sinks;
  double now = 0;
  {
    std::lock_guard lock(s.mutex);
    sinks = s.sinks;
    if (s.clock) now = s.clock();
  }
  // The time is floored to whole milliseconds, so a clock reading of 1234.7 gives "1234 line".
  const std::string full = std::to_string(static_cast<long long>(std::floor(now))) + " " + line;
  for (auto& [id, sink] : sinks) sink(full);
}

int EventLog::addSink(Sink sink) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.sinks[s.nextId] = std::move(sink);
  // The id is returned before the counter advances, so the first sink gets 1.
  return s.nextId++;
}

int EventLog::addTraceSink(Sink sink) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.traceSinks[s.nextId] = std::move(sink);
  return s.nextId++;
}

void EventLog::removeSink(int id) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
  s.traceSinks.erase(id);
}

void EventLog::setClock(std::function<double()> nowMs) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.clock = std::move(nowMs);
}

void runGuarded(const std::function<void()>& fn, const std::string& what) {
  try {
    fn();
  } catch (const std::exception& e) {
    // A standard exception traces only its own message; `what` is used only for errors of unknown
    // kind.
    trace(e.what());
  } catch (...) {
    trace("Error: unknown error in " + what);
  }
}

void trace(const std::string& text) {
  std::map<int, EventLog::Sink> traceSinks;
  {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    traceSinks = s.traceSinks;
  }
  for (auto& [id, sink] : traceSinks) sink(text);
  // Trace sinks get the bare text first; the event log then gets it prefixed and time-stamped.
  EventLog::write("trace " + text);
}

}  // namespace platform
