#include <gtest/gtest.h>

#include "platform/backends/sdl/RendererChoice.h"

using platform::RendererChoice;

namespace {

// OpenGL drivers as they name themselves: those that rasterise on the CPU send the window
// down SDL's software path, a real GPU keeps the accelerated one.
TEST(RendererChoiceTest, SoftwareRasterisersAreToldFromGpus) {
  struct Case {
    const char* glRenderer;
    bool software;
  };
  for (const Case& c : {
           Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
           Case{"softpipe", true},
           Case{"Software Rasterizer", true},
           Case{"Mesa DRI swrast", true},
           Case{"Google SwiftShader", true},
           Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
           Case{"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
           Case{"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
       }) {
    EXPECT_EQ(RendererChoice::isSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
  }
}

}  // namespace
