#include "platform/backends/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/backends/sdl/RendererChoice.h"
#include "platform/display/VectorArt.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/system/Log.h"
#include "platform/time/RunLoop.h"

namespace platform {

namespace {

// Chosen before SDL's video starts, for the window made next.
std::optional<RendererChoice>& chosenRenderer() {
  static std::optional<RendererChoice> choice;
  return choice;
}

}  // namespace

bool SdlWindow::initVideo(std::string& why) {
  // SDL falls back to drawing off screen when no display answers; a player would see
  // nothing, so that counts as no display unless SDL_VIDEODRIVER asks for it. Without an
  // X or Wayland display SDL is not even asked, which spares its drivers' own complaints.
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  const bool explicitDriver = chosen && *chosen;
  const auto set = [](const char* var) { return std::getenv(var) && *std::getenv(var); };
  if (!explicitDriver && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
    why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  if (!explicitDriver && !set("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  chosenRenderer() = RendererChoice::choose();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    why = SDL_GetError();
    return false;
  }
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (!explicitDriver && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    why = "no display answered";
    return false;
  }
  return true;
}

SdlWindow::SdlWindow(int width, int height, const std::string& title)
    : width_(width), height_(height) {
  const RendererChoice choice =
      chosenRenderer() ? *std::exchange(chosenRenderer(), std::nullopt) : RendererChoice::choose();
  static bool told = false;
  if (!choice.why.empty() && !told) {
    told = true;
    trace(choice.why);
  }
  // Hidden until its first frame is drawn: mapped at once, it would show nothing (or what
  // lies beneath it) while the game starts.
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, choice.windowFlags | SDL_WINDOW_HIDDEN);
  renderer_ = std::make_unique<Renderer>(width, height);
  // In software, SDL's renderer would copy the whole frame to a texture, clear the window
  // and copy it all again, sixty times a second; the window's surface takes only what
  // changed.
  SDL_Surface* screen = choice.software && window_ ? SDL_GetWindowSurface(window_) : nullptr;
  onSurface_ = screen != nullptr;
  if (onSurface_) {
    // The picture is opaque: where the window's pixels have the same layout, whether their
    // top byte is alpha or unused, SDL copies rows as they are instead of converting them.
    const Uint32 f = screen->format->format;
    const Uint32 as = f == SDL_PIXELFORMAT_RGB888 ? f : Uint32(SDL_PIXELFORMAT_ARGB8888);
    image_ = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(renderer_->pixels()), width,
                                                height, 32, renderer_->stride(), as);
  } else if (window_) {
    sdl_ = SDL_CreateRenderer(window_, -1, choice.software ? SDL_RENDERER_SOFTWARE : 0);
  }
  if (sdl_) {
    // Input arrives in stage coordinates even if the window manager resizes the window.
    SDL_RenderSetLogicalSize(sdl_, width, height);
    texture_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width,
                                 height);
  }
  if (!texture_ && !image_) {
    const std::string why = SDL_GetError();
    release();
    throw std::runtime_error("cannot open the window: " + why);
  }
  if (image_) SDL_SetSurfaceBlendMode(image_, SDL_BLENDMODE_NONE);
}

SdlWindow::~SdlWindow() {
  release();
}

void SdlWindow::release() {
  if (image_) SDL_FreeSurface(image_);
  image_ = nullptr;
  if (texture_) SDL_DestroyTexture(texture_);
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  sdl_ = nullptr;
  window_ = nullptr;
}

void SdlWindow::run() {
  auto& loop = RunLoop::instance();
  const double ticksPerMs = double(SDL_GetPerformanceFrequency()) / 1000.0;
  const Uint64 origin = SDL_GetPerformanceCounter();
  auto clock = [&] { return double(SDL_GetPerformanceCounter() - origin) / ticksPerMs; };
  double nextFrame = 0;
  // Frames that take longer than this are traced, with where the time went, so a hitch
  // shows in the event log; PIPKIN_SLOW_FRAME_MS sets another threshold (0: every frame).
  double slowMs = 2 * RunLoop::FRAME_MS;
  if (const char* v = std::getenv("PIPKIN_SLOW_FRAME_MS"); v && *v) slowMs = std::atof(v);
  uint64_t frame = 0;
  while (!quit_) {
    // Sleep until the frame is due. Input waits for it too: whatever a handler changes is
    // shown by that frame at the earliest, and one look at the event queue a frame is much
    // cheaper than waking for each event (every look asks the X server).
    const double early = nextFrame - clock();
    if (early > 0) SDL_Delay(static_cast<Uint32>(std::ceil(early)));
    const double woke = clock();
    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      handle(event);
    }
    const double now = clock();
    loop.runFrameAt(now);
    const double ran = clock();
    present();
    if (frame == 0) {
      // Mapped only now, with its first frame ready: that frame goes up again once the
      // window is there (SDL waits for the mapping), which answers its first exposure.
      SDL_ShowWindow(window_);
      SDL_PumpEvents();
      SDL_Event shown;
      while (SDL_PeepEvents(&shown, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) > 0) {
        if (shown.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) screenNew_ = true;
      }
      if (onSurface_) {
        exposed_ = true;
        // A window given another size on mapping has a new surface: the next frame draws it.
        if (!screenNew_) presentOnSurface();
      } else {
        SDL_RenderCopy(sdl_, texture_, nullptr, nullptr);
        SDL_RenderPresent(sdl_);
      }
    }
    const double done = clock();
    VectorArt::startKeptAhead();
    ++frame;
    if (done - woke > slowMs) {
      char line[128];
      std::snprintf(line, sizeof line, "frame %llu took %.1f ms (game %.1f, drawing %.1f)",
                    static_cast<unsigned long long>(frame), done - woke, ran - woke, done - ran);
      trace(line);
    }
    nextFrame += RunLoop::FRAME_MS;
    // A frame that ran late is not made up for with a burst of frames.
    if (nextFrame < now) nextFrame = now + RunLoop::FRAME_MS;
  }
}

void SdlWindow::present() {
  if (onSurface_) aimAtScreen();
  // A still screen costs neither a drawing nor a present.
  const bool changed = renderer_->render(RunLoop::instance().stage());
  if (!changed && !exposed_) return;
  ++presented_;
  if (onSurface_) {
    presentOnSurface();
    return;
  }
  exposed_ = false;
  // Only what was drawn again goes to the texture.
  for (const PixelRect& r : renderer_->damage()) {
    const SDL_Rect rect{r.x0, r.y0, r.width(), r.height()};
    SDL_UpdateTexture(texture_, &rect, renderer_->pixels() + r.y0 * renderer_->stride() + r.x0 * 4,
                      renderer_->stride());
  }
  SDL_RenderClear(sdl_);
  SDL_RenderCopy(sdl_, texture_, nullptr, nullptr);
  SDL_RenderPresent(sdl_);
}

void SdlWindow::endTouches() {
  fingers_.clear();
  mouseDown_ = false;
  Input::touchCancelAll();
}

void SdlWindow::aimAtScreen() {
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  const Uint32 layout = screen ? screen->format->format : Uint32(SDL_PIXELFORMAT_UNKNOWN);
  const bool asOurs = layout == SDL_PIXELFORMAT_ARGB8888 || layout == SDL_PIXELFORMAT_RGB888;
  auto* pixels = asOurs && screen->w == width_ && screen->h == height_
                     ? static_cast<uint8_t*>(screen->pixels)
                     : nullptr;
  // A surface made anew may sit where the old one was and still needs drawing whole.
  if (pixels == renderer_->target() && !screenNew_) return;
  screenNew_ = false;
  renderer_->setTarget(pixels, pixels ? screen->pitch : 0);
}

void SdlWindow::presentOnSurface() {
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (!screen) return;  // the window is going; SDL said why already
  // Drawn straight into the window's pixels, unless it has a new surface not drawn yet.
  const bool direct = renderer_->target() != nullptr;
  if (direct && renderer_->target() != screen->pixels) return;
  const SDL_Rect shown = view(screen->w, screen->h);
  const bool scaled = shown.w != width_ || shown.h != height_;
  // The surface is new after a resize, and what the window showed may be gone after an
  // expose: then all of it, bars included.
  const bool whole = exposed_ || scaled;
  if (whole && (shown.w != screen->w || shown.h != screen->h)) {
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
  }
  exposed_ = false;
  if (scaled) {
    // A part scaled on its own may take other pixels than the whole scaled at once.
    SDL_BlitScaled(image_, nullptr, screen, const_cast<SDL_Rect*>(&shown));
    SDL_UpdateWindowSurface(window_);
    return;
  }
  if (!direct) {
    const std::vector<PixelRect> wholeStage{{0, 0, width_, height_}};
    for (const PixelRect& r : whole ? wholeStage : renderer_->damage()) {
      SDL_Rect from{r.x0, r.y0, r.width(), r.height()};
      SDL_Rect to{r.x0 + shown.x, r.y0 + shown.y, r.width(), r.height()};
      SDL_BlitSurface(image_, &from, screen, &to);
    }
  }
  if (whole) {
    SDL_UpdateWindowSurface(window_);
    return;
  }
  std::vector<SDL_Rect> rects;
  for (const PixelRect& r : renderer_->damage()) {
    rects.push_back({r.x0 + shown.x, r.y0 + shown.y, r.width(), r.height()});
  }
  SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

SDL_Rect SdlWindow::view(int w, int h) const {
  const double scale = std::min(double(w) / width_, double(h) / height_);
  const int vw = std::max(1, static_cast<int>(std::lround(width_ * scale)));
  const int vh = std::max(1, static_cast<int>(std::lround(height_ * scale)));
  return {(w - vw) / 2, (h - vh) / 2, vw, vh};
}

std::pair<double, double> SdlWindow::toStage(double x, double y) const {
  // SDL's renderer maps input to its logical size itself.
  if (!onSurface_) return {x, y};
  int w = width_, h = height_;
  SDL_GetWindowSize(window_, &w, &h);
  const SDL_Rect v = view(w, h);
  return {(x - v.x) * width_ / v.w, (y - v.y) * height_ / v.h};
}

std::pair<double, double> SdlWindow::fingerAt(float x, float y) const {
  // SDL's renderer gives fingers in parts of its logical size, the window in parts of itself.
  if (!onSurface_) return {x * width_, y * height_};
  int w = width_, h = height_;
  SDL_GetWindowSize(window_, &w, &h);
  return toStage(x * w, y * h);
}

int SdlWindow::fingerDown(int64_t finger) {
  std::set<int> used;
  for (const auto& [f, id] : fingers_) used.insert(id);
  int id = 1;
  while (used.count(id)) ++id;
  fingers_[finger] = id;
  return id;
}

void SdlWindow::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      // What the window showed may be gone once uncovered or resized: show it again.
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
          e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        exposed_ = true;
      }
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) screenNew_ = true;
      // A finger or button held while the window loses the focus may never be lifted here
      // (SDL before 2.30 sends no finger-up then): what is down now is over.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) endTouches();
      break;
    case SDL_MOUSEBUTTONDOWN: {
      // A touch screen's fingers come as touch events of their own; SDL's copies are skipped.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      // A press of the mouse, the primary pointer, ends fingers whose lift was lost.
      if (!fingers_.empty()) endTouches();
      mouseDown_ = true;
      const auto [x, y] = toStage(e.button.x, e.button.y);
      Input::touchBegin(0, x, y);
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      const auto [x, y] = toStage(e.motion.x, e.motion.y);
      if (mouseDown_) {
        Input::touchMove(0, x, y);
      } else {
        Input::hover(x, y);
      }
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (!mouseDown_) break;
      mouseDown_ = false;
      const auto [x, y] = toStage(e.button.x, e.button.y);
      Input::touchEnd(0, x, y);
      break;
    }
    case SDL_FINGERDOWN: {
      // The game follows one finger: a finger (the same again, or another) or the mouse
      // still down has lost its lift, and is over.
      if (!fingers_.empty() || mouseDown_) endTouches();
      const auto [x, y] = fingerAt(e.tfinger.x, e.tfinger.y);
      Input::touchBegin(fingerDown(e.tfinger.fingerId), x, y);
      break;
    }
    case SDL_FINGERMOTION:
      if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
        const auto [x, y] = fingerAt(e.tfinger.x, e.tfinger.y);
        Input::touchMove(it->second, x, y);
      }
      break;
    case SDL_FINGERUP:
      if (auto it = fingers_.find(e.tfinger.fingerId); it != fingers_.end()) {
        const int id = it->second;
        fingers_.erase(it);
        const auto [x, y] = fingerAt(e.tfinger.x, e.tfinger.y);
        Input::touchEnd(id, x, y);
      }
      break;
    default:
      break;
  }
}

}  // namespace platform
