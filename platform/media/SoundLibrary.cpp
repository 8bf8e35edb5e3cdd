/*
 * Reads the manifest into one process-wide Library and answers every lookup from it. current()
 * reloads whenever the application directory differs from the one last read, so each public call
 * sees the manifest of the present directory. load() keeps every well-formed line, even one whose
 * file is missing or damaged, and records only the first fault in damage, so one bad line is
 * reported without hiding the rest.
 */
#include "platform/media/SoundLibrary.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>
#include <vector>

#include "platform/media/OggDecoder.h"
#include "platform/system/Log.h"
#include "platform/system/RegularFile.h"
#include "platform/system/Settings.h"

namespace platform {
namespace {

// A manifest lists a few dozen recordings; anything near this is damage.
constexpr size_t kMaxManifestBytes = size_t{1} << 20;

struct Library {
  std::string directory;  // the application directory it was read from
  bool loaded = false;
  std::map<std::string, Recording> recordings;
  std::string damage;  // the first fault of the manifest, empty when sound
};

std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

// What keeps a line's recording from playing, named with the line; empty when nothing.
// An empty or damaged file would only show as a silent button: its headers tell at once.
std::string recordingFault(const std::string& file, const std::string& line) {
  struct stat st;
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    return line + ": no recording " + file;
  }
  if (std::string why; !opensAsOggVorbis(file, why)) {
    return line + ": the recording " + file + " " + why;
  }
  return "";
}

// Clears both the table and the fault first, so a reload after a directory change keeps nothing of
// the old directory.
void load(Library& lib) {
  lib.recordings.clear();
  lib.damage.clear();
  const std::string dir = lib.directory + "/sounds";
  const std::string path = dir + "/manifest.tsv";
  std::string text, why;
  if (!readRegularFile(path, kMaxManifestBytes, text, why)) {
    lib.damage = why;
    trace("sounds: " + why + "; every sound class is unknown");
    return;
  }
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A wrong header is recorded as damage, but the lines after it are still read.
    if (number == 1) {  // the header names the columns
      if (line != "class\tfile\tseconds")
        lib.damage = path + ":1: not the header class, file, seconds";
      continue;
    }
    if (line.empty()) continue;
    const auto f = splitTabs(line);
    // -1 marks an unparsed length, so a bad field and a negative one fail the same test below;
    // from_chars must use up the whole field, so "2.5s" is rejected.
    double seconds = -1;
    if (f.size() == 3) {
      const auto r = std::from_chars(f[2].data(), f[2].data() + f[2].size(), seconds);
      if (r.ec != std::errc() || r.ptr != f[2].data() + f[2].size()) seconds = -1;
    }
    if (f.size() != 3 || f[0].empty() || f[1].empty() || !std::isfinite(seconds) || seconds < 0) {
      const std::string fault = path + ":" + std::to_string(number) + ": not class, file, seconds";
      if (lib.damage.empty()) lib.damage = fault;
      trace("sounds: " + fault + "; skipped");
      continue;
    }
    const std::string file = dir + "/" + f[1];
    // Files are probed only until the first fault is known; the entry is stored either way, so
    // find can still return a recording that does not open.
    if (lib.damage.empty()) lib.damage = recordingFault(file, path + ":" + std::to_string(number));
    // A repeated class replaces the earlier line's entry; 2.5 seconds is stored as 2500 ms.
    lib.recordings[f[0]] = Recording{file, seconds * 1000.0};
  }
}

Library& library() {
  static Library lib;
  return lib;
}

Library& current() {
  Library& lib = library();
  const std::string& dir = Settings::applicationDirectory();
  if (!lib.loaded || lib.directory != dir) {
    lib.directory = dir;
    lib.loaded = true;
    load(lib);
  }
  return lib;
}

}  // namespace

const Recording* SoundLibrary::find(const std::string& className) {
  const Library& lib = current();
  auto it = lib.recordings.find(className);
  return it == lib.recordings.end() ? nullptr : &it->second;
}

std::string SoundLibrary::damage() {
  return current().damage;
}

std::string SoundLibrary::missing(const std::vector<std::string>& classNames) {
  const Library& lib = current();
  for (const auto& name : classNames) {
    if (!lib.recordings.count(name))
      return lib.directory + "/sounds/manifest.tsv: no line for " + name;
  }
  return "";
}

void SoundLibrary::resetForTests() {
  // Replacing the whole Library clears loaded, so the next current() reads again even when the
  // directory is unchanged.
  library() = Library{};
}

}  // namespace platform
