#pragma once

#include <cstdint>
#include <string>

namespace platform {

// How the window shows its frames, settled before the window exists so that it is
// created once, with the flags its renderer needs (SDL otherwise rebuilds an OpenGL
// window under the user's eyes). A real GPU keeps SDL's accelerated renderer; an OpenGL
// that is itself a software rasteriser only adds a costly copy, so SDL draws in software.
struct RendererChoice {
  bool software = false;
  uint32_t windowFlags = 0;  // SDL_WindowFlags for SDL_CreateWindow
  std::string why;           // said once in the event log when not empty

  // Probes the OpenGL driver with a hidden window, unless SDL_RENDER_DRIVER already names
  // a renderer or the machine has no GPU. Sets SDL's hints for the chosen path. Called before SDL's
  // video starts, the probe runs in a child process and leaves no driver loaded in this one.
  static RendererChoice choose();

  // Whether the device directory (/dev) has a node a GPU driver opens. Without one, OpenGL
  // can only rasterise on the CPU.
  static bool hasGpuDevice(const std::string& dev);

  // Whether an OpenGL renderer string names a rasteriser that runs on the CPU.
  static bool isSoftwareRasteriser(const std::string& glRenderer);
};

}  // namespace platform
