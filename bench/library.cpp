// Loading the whole asset library at start-up: every symbol file read, checked and
// defined, every art file measured. Target: under 50 ms.

#include "platform/library/Library.h"

#include <benchmark/benchmark.h>

#include <string>

#include "assets/classes/ShellSymbols.h"
#include "platform/display/Symbols.h"

namespace {

void BM_LoadWholeLibrary(benchmark::State& state) {
  const std::string dir = std::string(PIPKIN_DATA_DIR) + "/assets";
  size_t symbols = 0;
  for (auto _ : state) {
    platform::Symbols::clear();
    auto contents = platform::Library::load(dir);
    symbols = contents.timelines.size() + contents.leaves.size();
    benchmark::DoNotOptimize(symbols);
  }
  state.counters["symbols"] = static_cast<double>(symbols);
}
BENCHMARK(BM_LoadWholeLibrary)->Unit(benchmark::kMillisecond);

// Creating the iPad menu with its whole scene, as the shell does on every return to it.
void BM_CreateIpadMenu(benchmark::State& state) {
  platform::Symbols::clear();
  platform::Library::load(std::string(PIPKIN_DATA_DIR) + "/assets");
  registerShellSymbols();
  for (auto _ : state) {
    auto menu = platform::Symbols::create("IpadMain");
    benchmark::DoNotOptimize(menu);
  }
}
BENCHMARK(BM_CreateIpadMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
