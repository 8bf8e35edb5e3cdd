// libFuzzer target for the symbol files: the bytes become symbols/a.json of a small library
// on disk (beside one picture and one valid file that names symbols of it), and loading
// either throws LibraryError naming a file, or defines symbols that can all be created.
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

const fs::path& libraryDir() {
  static const fs::path dir = [] {
    const fs::path d =
        fs::temp_directory_path() / ("pipkin-symbols-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(d / "symbols");
    fs::create_directories(d / "art");
    std::ofstream(d / "art" / "square.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-10 -5 20 10"/>)";
    std::ofstream(d / "symbols" / "b.json")
        << R"({"Square": {"layers": [{"symbol": "art:square.svg", "name": "pic"}]}})";
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path& dir = libraryDir();
  {
    std::ofstream out(dir / "symbols" / "a.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  platform::Symbols::clear();
  try {
    const auto contents = platform::Library::load(dir.string());
    for (const auto& name : contents.timelines) {
      if (!platform::Symbols::create(name)) std::abort();
    }
  } catch (const platform::LibraryError& e) {
    if (e.file().empty()) std::abort();
  }
  platform::Symbols::clear();
  return 0;
}
