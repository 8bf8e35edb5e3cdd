// The banner rebuilt from its 1024 by 768 picture file: from the file's read to the bitmap
// on the stage. The read runs on a worker thread in the game; here it runs in place, the
// same whole-file read.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/storage/Amf3.h"
#include "platform/storage/FileStream.h"
#include "platform/system/Settings.h"
#include "platform/time/RunLoop.h"
#include "services/banner/BannerCacheFiles.h"

namespace {

void BM_BannerFromCacheFile(benchmark::State& state) {
  const int width = 1024, height = 768;
  const auto dir = std::filesystem::temp_directory_path() /
                   ("pipkin-bench-banner-" + std::to_string(::getpid()));
  platform::Settings::setStorageDirectory(dir.string());
  auto& loop = platform::RunLoop::instance();
  loop.reset(width, height);
  {
    std::vector<uint32_t> pixels(size_t(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | uint32_t(i * 2654435761u);
    platform::FileStream out;
    out.open(platform::File::applicationStorageDirectory().resolvePath("banerPic.ban"),
             platform::FileMode::WRITE);
    out.writeObject(pixels);
    out.close();
  }
  const auto file = platform::File::applicationStorageDirectory().resolvePath("banerPic.ban");
  auto holder = std::make_shared<platform::Sprite>();
  for (auto _ : state) {
    platform::FileStream in;
    in.open(file, platform::FileMode::READ);
    auto picture = org::zel::utils::banerapp::bannerPictureFromFile(in, width, height);
    if (!picture) state.SkipWithError("the file did not rebuild");
    holder->addChild(picture);
    holder->y = -height;
    loop.stage().addChild(holder);
    benchmark::DoNotOptimize(picture.get());
    holder->removeChildren();
    loop.stage().removeChild(holder);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BannerFromCacheFile)->Unit(benchmark::kMillisecond);

}  // namespace
