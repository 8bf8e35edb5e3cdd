#include "app/StorageDirectory.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/system/Settings.h"

namespace app {
namespace {

const std::string PROBE_PREFIX = ".pipkin-write-test-";

// The write test's file is named by the process that makes it; a run killed during the test
// leaves it. Removed by that exact name (the prefix and a process number), regular files only.
void removeLeftoverProbes(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code ignored;
    if (name.size() > PROBE_PREFIX.size() &&
        name.compare(0, PROBE_PREFIX.size(), PROBE_PREFIX) == 0 &&
        name.find_first_not_of("0123456789", PROBE_PREFIX.size()) == std::string::npos &&
        it->symlink_status(ignored).type() == fs::file_type::regular) {
      fs::remove(it->path(), ignored);
    }
  }
}

}  // namespace

bool prepareStorageDirectory(const std::string& dir, std::string& why) {
  namespace fs = std::filesystem;
  if (dir.empty()) {
    why = "no directory named";
    return false;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    why = ec.message();
    return false;
  }
  if (!fs::is_directory(dir, ec)) {
    why = "not a directory";
    return false;
  }
  // Permission bits do not tell (root passes them, a read-only mount does not): try a write.
  removeLeftoverProbes(dir);
  const fs::path probe = fs::path(dir) / (PROBE_PREFIX + std::to_string(::getpid()));
  bool written = false;
  {
    std::ofstream out(probe, std::ios::trunc);
    written = out && (out << "ok") && out.flush();
  }
  fs::remove(probe, ec);
  if (!written) {
    why = "cannot write in it";
    return false;
  }
  return true;
}

bool prepareDefaultStorageDirectory(std::string& why) {
  const std::string dir = platform::Settings::storageDirectory();
  if (dir.empty()) {
    why = "no storage directory: neither XDG_DATA_HOME nor HOME is an absolute path";
    return false;
  }
  if (prepareStorageDirectory(dir, why)) return true;
  why = "cannot use the storage directory " + dir + ": " + why;
  platform::Settings::setStorageDirectory("");
  return false;
}

}  // namespace app
