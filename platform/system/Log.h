#pragma once

#include <functional>
#include <string>

namespace platform {

// The debug console: one line of text from the game. It goes to the event log as
// "trace TEXT" and to every trace sink.
void trace(const std::string& text);

// Runs a handler on behalf of the runtime: an error it throws becomes a trace line
// instead of leaving the run loop. `what` names the handler for errors of unknown kind.
void runGuarded(const std::function<void()>& fn, const std::string& what);

// The event log: one line per thing the game asks of the device (a sound, a request,
// a file write, a trace), each prefixed with the run clock's milliseconds.
class EventLog {
 public:
  using Sink = std::function<void(const std::string& line)>;

  // Writes "<ms> <line>" to every sink.
  static void write(const std::string& line);

  // Returns an id for removeSink. Sinks get the full line, time first.
  static int addSink(Sink sink);
  static void removeSink(int id);

  // Trace text also goes to sinks that want only the text (stderr in a window run).
  static int addTraceSink(Sink sink);

  // The clock that stamps lines; the run loop installs itself.
  static void setClock(std::function<double()> nowMs);
};

}  // namespace platform
