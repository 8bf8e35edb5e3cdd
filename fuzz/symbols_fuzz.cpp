// libFuzzer target for the symbol files: the bytes are read as symbols/a.json of a small
// library (beside one picture on disk and one valid file that names symbols of it), and
// loading either throws LibraryError naming a file, or defines symbols that can all be
// created. The symbol files are handed over in memory: the disk adds nothing to what is
// tested here and would make each run a hundred times slower.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/display/Symbols.h"
#include "platform/library/Library.h"

namespace fs = std::filesystem;

namespace {

const std::string& libraryDir() {
  static const std::string dir = [] {
    const fs::path d =
        fs::temp_directory_path() / ("pipkin-symbols-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(d / "art");
    std::ofstream(d / "art" / "square.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-10 -5 20 10"/>)";
    // Removed when the fuzzer exits, however many runs it made.
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(
          fs::temp_directory_path() / ("pipkin-symbols-fuzz-" + std::to_string(::getpid())), ec);
    });
    return d.string();
  }();
  return dir;
}

const char kOtherFile[] =
    R"({"Square": {"layers": [{"symbol": "art:square.svg", "name": "pic"}]}})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using platform::Library;
  const std::string& dir = libraryDir();
  const std::vector<Library::SymbolFile> files = {
      {"symbols/a.json", std::string(reinterpret_cast<const char*>(data), size)},
      {"symbols/b.json", kOtherFile}};
  platform::Symbols::clear();
  try {
    const auto contents = Library::load(dir, files);
    for (const auto& name : contents.timelines) {
      if (!platform::Symbols::create(name)) std::abort();
    }
  } catch (const platform::LibraryError& e) {
    if (e.file().empty()) std::abort();
  }
  platform::Symbols::clear();
  return 0;
}
