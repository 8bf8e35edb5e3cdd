#include "platform/media/SoundLibrary.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "platform/system/Log.h"
#include "platform/system/Settings.h"

namespace platform {
namespace {

struct Library {
  std::string directory;  // the application directory it was read from
  bool loaded = false;
  std::map<std::string, Recording> recordings;
};

std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

void load(Library& lib) {
  lib.recordings.clear();
  const std::string dir = lib.directory + "/sounds";
  const std::string path = dir + "/manifest.tsv";
  std::ifstream in(path);
  if (!in) {
    trace("sounds: cannot read " + path + "; every sound class is unknown");
    return;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || number == 1) continue;  // the header names the columns
    const auto f = splitTabs(line);
    double seconds = -1;
    if (f.size() == 3) {
      const auto r = std::from_chars(f[2].data(), f[2].data() + f[2].size(), seconds);
      if (r.ec != std::errc() || r.ptr != f[2].data() + f[2].size()) seconds = -1;
    }
    if (f.size() != 3 || f[0].empty() || f[1].empty() || !std::isfinite(seconds) || seconds < 0) {
      trace("sounds: " + path + ":" + std::to_string(number) +
            ": not class, file, seconds; skipped");
      continue;
    }
    lib.recordings[f[0]] = Recording{dir + "/" + f[1], seconds * 1000.0};
  }
}

}  // namespace

const Recording* SoundLibrary::find(const std::string& className) {
  static Library lib;
  const std::string& dir = Settings::applicationDirectory();
  if (!lib.loaded || lib.directory != dir) {
    lib.directory = dir;
    lib.loaded = true;
    load(lib);
  }
  auto it = lib.recordings.find(className);
  return it == lib.recordings.end() ? nullptr : &it->second;
}

}  // namespace platform
