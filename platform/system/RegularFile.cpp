/*
 * Opens the path without blocking and uses fstat on that descriptor to check that it is a regular
 * file within maxBytes. It then reads 64 KiB chunks until end of file and checks the limit again
 * on every chunk, because the file can grow after fstat.
 */
#include "platform/system/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

bool readRegularFile(const std::string& path, size_t maxBytes, std::string& out,
                     std::string& error) {
  out.clear();
  // Non-blocking: opening a FIFO for reading would otherwise wait for a writer for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (!ok) error = "not a regular file: " + path;
  // A file already over the limit is refused before any byte is read.
  if (ok && size_t(st.st_size) > maxBytes) {
    ok = false;
    error = "file too large: " + path;
  }
  if (ok) {
    out.reserve(size_t(st.st_size));
    char chunk[65536];
    for (;;) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      // A read interrupted by a signal is retried and does not count as an error.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ok = false;
        error = "cannot read " + path + ": " + std::strerror(errno);
        break;
      }
      if (n == 0) break;
      if (out.size() + size_t(n) > maxBytes) {
        ok = false;
        error = "file too large: " + path;
        break;
      }
      out.append(chunk, size_t(n));
    }
  }
  ::close(fd);
  // Any failure, including one after partial reads, leaves out empty.
  if (!ok) out.clear();
  return ok;
}

}  // namespace platform
