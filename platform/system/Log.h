#pragma once

#include <functional>
#include <string>

namespace platform {

// The debug console: one line of text from the game. It goes to the event log as
// "trace TEXT" and to every trace sink.
void trace(const std::string& text);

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
