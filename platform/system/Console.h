#pragma once

#include <functional>
#include <string>

namespace platform {

// The console of the person who started the game: only what they need to know, such as
// that the game plays silently for want of an audio device. Diagnostic trace lines never
// come here; they go to the event log alone (Log.h).
class Console {
 public:
  using Sink = std::function<void(const std::string& line)>;

  // Says `text` once per run: a text already said is not repeated. It is also traced, so the
  // event log keeps it among the rest.
  static void say(const std::string& text);

  // Where the lines go: standard error until set, and again when set to an empty sink.
  // Forgets what has been said.
  static void setSink(Sink sink);
};

}  // namespace platform
