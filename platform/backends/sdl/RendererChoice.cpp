#include "platform/backends/sdl/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace platform {

namespace {

constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER, without the GL headers

// The OpenGL renderer's name, from a context on a window that is never shown; empty when
// OpenGL is not to be had.
std::string probeGlRenderer() {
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

bool set(const char* var) {
  const char* v = std::getenv(var);
  return v && *v;
}

}  // namespace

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
  const std::string gl = probeGlRenderer();
  if (gl.empty() || isSoftwareRasteriser(gl)) {
    c.software = true;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // The window's own surface, not a texture of a software OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    c.why = gl.empty() ? "no OpenGL: the window draws with SDL's software renderer"
                       : "OpenGL is a software rasteriser (" + gl +
                             "): the window draws with SDL's software renderer";
    return c;
  }
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  c.windowFlags = SDL_WINDOW_OPENGL;
  return c;
}

}  // namespace platform
