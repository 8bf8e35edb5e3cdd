// Decoding a downloaded picture on a background thread: an animated GIF of the iPad's
// banner size whose later frames (96 by 96 pixels each, 2700 of them make 25 MB) are never
// decoded, only its first. peak_rss_MB is the process's peak so far.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "platform/net/ImageDecoder.h"
#include "tests/support/AnimatedGif.h"

namespace {

void BM_DecodeAnimatedGif(benchmark::State& state) {
  const std::string gif = testing_support::animatedGif(1024, 768, int(state.range(0)), 96);
  for (auto _ : state) {
    auto picture = platform::ImageDecoder::decode(gif);
    if (!picture) state.SkipWithError("the GIF did not decode");
    benchmark::DoNotOptimize(picture);
  }
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = double(usage.ru_maxrss) / 1024;
  state.counters["file_MB"] = double(gif.size()) / (1 << 20);
}
BENCHMARK(BM_DecodeAnimatedGif)->Arg(0)->Arg(200)->Arg(2700)->Unit(benchmark::kMillisecond);

}  // namespace
