#include "app/StorageDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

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

// Tries a write in the directory with a file of its own making: created anew, never
// through a link nor into a file that is there already (a link planted at its name would
// have the test cut whatever it points to), and removed only while it is still that file.
bool tryWrite(const std::filesystem::path& dir, std::string& why) {
  const std::filesystem::path probe = dir / (PROBE_PREFIX + std::to_string(::getpid()));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    why = errno == EEXIST ? "cannot write in it: " + probe.string() + " is in the way"
                          : "cannot write in it";
    return false;
  }
  struct stat made {};
  const bool written = ::fstat(fd, &made) == 0 && ::write(fd, "ok", 2) == 2;
  const bool closed = ::close(fd) == 0;
  struct stat there {};
  if (::lstat(probe.c_str(), &there) == 0 && there.st_dev == made.st_dev &&
      there.st_ino == made.st_ino) {
    ::unlink(probe.c_str());
  }
  if (!written || !closed) {
    why = "cannot write in it";
    return false;
  }
  return true;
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
  return tryWrite(dir, why);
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
