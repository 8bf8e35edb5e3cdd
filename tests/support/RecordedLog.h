#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/system/Log.h"

namespace testing_support {

// The event log as the game fixtures record it: every line without its time
// ("sound start zel.sounds.Click channel=2 volume=1"), and the one way to count in it.
class RecordedLog {
 protected:
  void startRecording() {
    sink_ = platform::EventLog::addSink(
        [this](const std::string& l) { log.push_back(l.substr(l.find(' ') + 1)); });
  }
  void stopRecording() { platform::EventLog::removeSink(sink_); }

  // How many lines begin with `prefix`; a whole line counts itself.
  size_t countLog(const std::string& prefix) const {
    size_t n = 0;
    for (const auto& l : log) n += l.rfind(prefix, 0) == 0;
    return n;
  }

  std::vector<std::string> log;

 private:
  int sink_ = 0;
};

}  // namespace testing_support
