#pragma once

#include <memory>
#include <string>

namespace platform {

class Renderer;

// A run with no window and no sound device: the clock is virtual and moves only when the
// caller advances it, frame by frame; the stage is drawn only when a screenshot is asked for.
// Sounds play on the virtual audio backend.
class HeadlessBackend {
 public:
  // Points SDL at its dummy drivers, should anything open it, so no device is touched.
  HeadlessBackend();
  ~HeadlessBackend();

  // Lets ms milliseconds of the clock pass, running each frame that falls due.
  void advance(double ms);

  // Waits in real time, at most maxMs, until no load or file read is pending, delivering
  // what completes. The clock does not move. Returns whether everything settled.
  bool settle(double maxMs);

  // Draws the stage as it is now and writes it as a PNG; false when the file cannot be written.
  bool writePng(const std::string& path);

 private:
  std::unique_ptr<Renderer> renderer_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace platform
