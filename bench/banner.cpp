// The banner rebuilt from its 1024 by 768 picture file: from the file's read to the bitmap
// on the stage. The read runs on a worker thread in the game; here it runs in place, the
// same whole-file read.
//
// Most of the time of a rebuild can be the kernel's: the file's bytes, the decoded pixels
// and the picture are about 9 MB of memory that a process which has just handed it back
// must fault in again. The two runs tell that part from the work itself: the first leaves
// the allocator as it is (freed blocks of this size go back to the system), the second
// keeps freed memory in the process, as a game that has run a while does.
#include <benchmark/benchmark.h>
#include <malloc.h>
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

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// A picture file of the iPad screen in a storage directory of the benchmark's own.
class CacheFile {
 public:
  CacheFile()
      : dir_(std::filesystem::temp_directory_path() /
             ("pipkin-bench-banner-" + std::to_string(::getpid()))) {
    platform::Settings::setStorageDirectory(dir_.string());
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | uint32_t(i * 2654435761u);
    platform::FileStream out;
    out.open(file(), platform::FileMode::WRITE);
    out.writeObject(pixels);
    out.close();
  }
  ~CacheFile() { std::filesystem::remove_all(dir_); }
  platform::File file() const {
    return platform::File::applicationStorageDirectory().resolvePath("banerPic.ban");
  }

 private:
  std::filesystem::path dir_;
};

void rebuildLoop(benchmark::State& state) {
  const CacheFile cache;
  auto& loop = platform::RunLoop::instance();
  loop.reset(kWidth, kHeight);
  auto holder = std::make_shared<platform::Sprite>();
  for (auto _ : state) {
    platform::FileStream in;
    in.open(cache.file(), platform::FileMode::READ);
    auto picture = org::zel::utils::banerapp::bannerPictureFromFile(in, kWidth, kHeight);
    if (!picture) state.SkipWithError("the file did not rebuild");
    holder->addChild(picture);
    holder->y = -kHeight;
    loop.stage().addChild(holder);
    benchmark::DoNotOptimize(picture.get());
    holder->removeChildren();
    loop.stage().removeChild(holder);
  }
}

void BM_BannerFromCacheFile_FreshMemory(benchmark::State& state) {
  rebuildLoop(state);
}
BENCHMARK(BM_BannerFromCacheFile_FreshMemory)->Unit(benchmark::kMillisecond);

void BM_BannerFromCacheFile_ReusedMemory(benchmark::State& state) {
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  rebuildLoop(state);
}
BENCHMARK(BM_BannerFromCacheFile_ReusedMemory)->Unit(benchmark::kMillisecond);

}  // namespace
