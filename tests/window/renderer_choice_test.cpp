#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

// Without a node a GPU driver opens, OpenGL can only be a software rasteriser and is not
// asked (asking loads the driver, half a second for a software one).
TEST(RendererChoiceTest, AGpuIsSeenByItsDeviceNode) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    const char* node;  // made under the device directory; null for none
    bool gpu;
  };
  const fs::path dev = fs::path(testing::TempDir()) / "renderer_choice_dev";
  for (const Case& c : {
           Case{"nothing", nullptr, false},
           Case{"an empty dri directory", "dri/", false},
           Case{"a render node", "dri/renderD128", true},
           Case{"a card only", "dri/card0", true},
           Case{"NVIDIA's own driver", "nvidiactl", true},
           Case{"another device", "snd/pcmC0D0p", false},
       }) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dev);
    fs::create_directories(dev);
    if (c.node) {
      const fs::path node = dev / c.node;
      fs::create_directories(node.parent_path());
      if (node.filename() != "") std::ofstream(node.string()) << "";
    }
    EXPECT_EQ(RendererChoice::hasGpuDevice(dev.string()), c.gpu);
  }
  EXPECT_FALSE(RendererChoice::hasGpuDevice("/no/such/dev"));
  fs::remove_all(dev);
}

}  // namespace
