#pragma once

#include <cairo.h>

#include <cstdint>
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

  // With PIPKIN_CHECK_FRAMES=1 in the environment, every frame is drawn as the window
  // draws it (only where something changed) and each frame drawn is compared with a full
  // redraw; a difference is reported on stderr as "frame N differs from a full redraw".
  // Frames checked so far.
  uint64_t checkedFrames() const { return checked_; }

 private:
  void checkFrame();
  Renderer& rendererForStage(std::unique_ptr<Renderer>& r);

  std::unique_ptr<Renderer> renderer_;
  bool checking_ = false;
  uint64_t checked_ = 0;
  std::unique_ptr<Renderer> tracked_;
  cairo_surface_t* full_ = nullptr;
};

}  // namespace platform
