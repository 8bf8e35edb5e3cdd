#include "app/StorageDirectory.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace app {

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
  const fs::path probe = fs::path(dir) / (".pipkin-write-test-" + std::to_string(::getpid()));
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

}  // namespace app
