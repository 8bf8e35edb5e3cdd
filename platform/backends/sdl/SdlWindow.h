#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;
union SDL_Event;

namespace platform {

class Renderer;

// The game in a desktop window of the stage's size, run on the real clock at 60 frames a
// second. The left mouse button is the primary touch (touch point 0) and a mouse moving
// with no button pressed hovers; fingers of a touch screen are touch points 1 and up, one
// at a time (see Input). Closing the window ends the run.
class SdlWindow {
 public:
  // Starts SDL's video, which the window ends when it goes; false, with the reason, when
  // there is no display to open on.
  static bool initVideo(std::string& why);

  // Throws std::runtime_error when the window cannot be made.
  SdlWindow(int width, int height, const std::string& title);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Runs frames until the window is closed (or the process is asked to quit).
  void run();

  // Frames shown so far: only those whose picture changed.
  uint64_t presentedFrames() const { return presented_; }

  SDL_Window* sdlWindow() const { return window_; }

 private:
  void release();
  void handle(const SDL_Event& event);
  void present();
  // Points the renderer at the window's own pixels when they are laid out as its image and
  // not scaled, sparing a copy a frame; at its own image otherwise, copied from.
  void aimAtScreen();
  void presentOnSurface();
  // Where the stage shows in a window of w by h pixels: as large as fits, centred.
  SDL_Rect view(int w, int h) const;
  // A point of the window in stage coordinates.
  std::pair<double, double> toStage(double x, double y) const;
  // A finger's place, as SDL gives it, in stage coordinates.
  std::pair<double, double> fingerAt(float x, float y) const;
  int fingerDown(int64_t finger);
  // Ends every finger and the mouse's press without a click, their lifts being lost.
  void endTouches();

  int width_;
  int height_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  // Without a GPU the frames go straight to the window's own surface, only where they
  // changed; with one, through a texture the GPU scales.
  bool onSurface_ = false;
  SDL_Surface* image_ = nullptr;  // the renderer's pixels, as SDL sees them
  std::unique_ptr<Renderer> renderer_;
  bool mouseDown_ = false;
  bool quit_ = false;
  uint64_t presented_ = 0;
  bool exposed_ = false;            // the last frame must be shown again
  bool screenNew_ = false;          // the window's surface was made anew (a resize)
  std::map<int64_t, int> fingers_;  // SDL's finger id -> our touch point id
};

}  // namespace platform
