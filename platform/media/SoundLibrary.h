#pragma once

#include <string>
#include <vector>

namespace platform {

// A recording of the asset library: its file and its length.
struct Recording {
  std::string path;
  double lengthMs = 0;
};

// The sound classes of the asset library, read from sounds/manifest.tsv in the application
// directory (columns: class, file relative to the manifest, seconds; a header line first).
// Read on first use and again when the application directory changes.
class SoundLibrary {
 public:
  // The recording bound to a class name, or null when the library has none.
  static const Recording* find(const std::string& className);
  // The first fault of the manifest (unreadable, a malformed line, a recording that is not
  // there or does not open as Ogg Vorbis), naming the file and line; empty when the
  // manifest is sound. Start-up stops on it.
  static std::string damage();
  // The first of the classes that the manifest does not list, as a fault naming the manifest;
  // empty when it lists them all. Start-up stops on it too.
  static std::string missing(const std::vector<std::string>& classNames);
  // Forgets what was read, so the next use reads the manifest again even from the same path.
  static void resetForTests();
};

}  // namespace platform
