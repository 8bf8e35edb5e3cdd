#include "platform/backends/sdl/RendererChoice.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace platform {

namespace {

constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER, without the GL headers

// The OpenGL renderer's name, from a context on a window that is never shown; empty when
// OpenGL is not to be had. Needs SDL's video started.
std::string probeHere() {
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!probe) return "";
  std::string name;
  if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (const unsigned char* s = getString ? getString(GL_RENDERER_NAME) : nullptr) {
      name = reinterpret_cast<const char*>(s);
    }
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(probe);
  return name;
}

// The same, asked by a child process with its own connection to the display: a driver once
// loaded stays mapped, and a software rasteriser brings LLVM, tens of megabytes the game
// would carry for nothing. With SDL's video already started (its connection would be shared)
// it is asked here. A child that does not answer within seconds counts as no OpenGL.
std::string probeGlRenderer() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return probeHere();
  int fds[2];
  if (pipe(fds) != 0) return "";
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    const std::string name = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 ? probeHere() : "";
    if (write(fds[1], name.data(), name.size()) < 0) _exit(1);
    _exit(0);
  }
  close(fds[1]);
  std::string name;
  if (child > 0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd p{fds[0], POLLIN, 0};
      if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
        kill(child, SIGKILL);
        name.clear();
        break;
      }
      char buf[256];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0 || name.size() > 4096) break;
      name.append(buf, static_cast<size_t>(n));
    }
    waitpid(child, nullptr, 0);
  }
  close(fds[0]);
  return name;
}

bool set(const char* var) {
  const char* v = std::getenv(var);
  return v && *v;
}

}  // namespace

bool RendererChoice::hasGpuDevice(const std::string& dev) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Mesa's drivers (and NVIDIA's open ones) open a node under dri/; NVIDIA's own, nvidiactl.
  if (fs::directory_iterator(fs::path(dev) / "dri", ec) != fs::directory_iterator()) return true;
  return fs::exists(fs::path(dev) / "nvidiactl", ec);
}

bool RendererChoice::isSoftwareRasteriser(const std::string& glRenderer) {
  std::string name = glRenderer;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* cpu : {"llvmpipe", "softpipe", "software rasterizer", "swrast", "swiftshader"}) {
    if (name.find(cpu) != std::string::npos) return true;
  }
  return false;
}

RendererChoice RendererChoice::choose() {
  RendererChoice c;
  // The user's own choice of renderer stands; SDL makes the window fit it.
  if (set("SDL_RENDER_DRIVER")) return c;
  // Asking OpenGL loads its driver, half a second for a software one; without a GPU it
  // can only be software, and the window need not wait for the answer.
  const bool gpu = hasGpuDevice("/dev");
  const std::string gl = gpu ? probeGlRenderer() : "";
  if (gl.empty() || isSoftwareRasteriser(gl)) {
    c.software = true;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // The window's own surface, not a texture of a software OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    c.why = !gpu         ? "no GPU: the window draws with SDL's software renderer"
            : gl.empty() ? "no OpenGL: the window draws with SDL's software renderer"
                         : "OpenGL is a software rasteriser (" + gl +
                               "): the window draws with SDL's software renderer";
    return c;
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  c.windowFlags = SDL_WINDOW_OPENGL;
  return c;
}

}  // namespace platform
