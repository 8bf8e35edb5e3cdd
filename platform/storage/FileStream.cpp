#include "platform/storage/FileStream.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/system/Log.h"
#include "platform/system/RegularFile.h"
#include "platform/time/Background.h"

namespace platform {
namespace {

std::string systemError(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

// The whole of a regular file, or the reason it cannot be had.
bool readWhole(const File& file, std::string& out, std::string& error) {
  if (!file.valid()) {
    error = "path outside its directory";
    return false;
  }
  return readRegularFile(file.nativePath(), FileStream::MAX_READ_BYTES, out, error);
}

bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

// Whether a directory entry is a temporary file that open() makes for `target`: a dot, the
// target's name, a dot and the six letters or digits that mkstemp puts in.
bool isTemporaryOf(const std::string& entry, const std::string& target) {
  const std::string prefix = "." + target + ".";
  if (entry.size() != prefix.size() + 6 || entry.compare(0, prefix.size(), prefix) != 0) {
    return false;
  }
  for (size_t i = prefix.size(); i < entry.size(); ++i) {
    const char c = entry[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
      return false;
    }
  }
  return true;
}

// Removes the temporary files of `target` that earlier writes left when their process was
// killed. A write in progress holds a lock on its file (the system drops it with the
// process), so only abandoned ones are taken; anything not of that exact name, or not a
// regular file, is left alone.
void removeLeftoverTemporaries(const std::filesystem::path& target) {
  const std::string dir = target.parent_path().string();
  const std::string name = target.filename().string();
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (const dirent* entry = ::readdir(d)) {
    if (!isTemporaryOf(entry->d_name, name)) continue;
    const std::string path = dir + "/" + entry->d_name;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlink(path.c_str());
    }
    ::close(fd);
  }
  ::closedir(d);
}

}  // namespace

FileStream::~FileStream() {
  discardTemporary();
}

void FileStream::reset() {
  discardTemporary();
  buffer_.clear();
  position_ = 0;
  writing_ = false;
  readSerial_ = 0;
}

void FileStream::discardTemporary() {
  if (tempFd_ >= 0) ::close(tempFd_);
  if (!tempPath_.empty()) ::unlink(tempPath_.c_str());
  tempFd_ = -1;
  tempPath_.clear();
}

// GCC 12 at -O3 takes "." + the file name for a copy that may overlap itself (-Wrestrict,
// its bug 105329): a false positive, silenced here alone.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
void FileStream::open(const File& file, FileMode mode) {
  reset();
  target_ = file;
  if (mode == FileMode::READ) {
    std::string error;
    if (!readWhole(file, buffer_, error)) {
      buffer_.clear();
      throw IOError(error);
    }
    return;
  }
  if (!file.valid() || file.relativePath().empty()) {
    throw IOError("cannot write " + (file.valid() ? file.nativePath() : "outside its directory"));
  }
  // The temporary file lies beside the target so that the rename stays on one file system.
  const std::filesystem::path target(file.nativePath());
  std::error_code ec;
  std::filesystem::create_directories(target.parent_path(), ec);
  removeLeftoverTemporaries(target);
  std::string temp = target.parent_path() / ("." + target.filename().string() + ".XXXXXX");
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) throw IOError(systemError("cannot create a file beside", target.string()));
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  // Marks the write as in progress, so that another writer's sweep leaves the file alone.
  ::flock(fd, LOCK_EX | LOCK_NB);
  tempFd_ = fd;
  tempPath_ = temp;
  writing_ = true;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

void FileStream::openAsync(const File& file, FileMode mode) {
  if (mode == FileMode::WRITE) {
    open(file, mode);
    return;
  }
  reset();
  target_ = file;
  static uint64_t serials = 0;
  const uint64_t serial = readSerial_ = ++serials;
  const Delivery delivery = Delivery::begin();
  Background::run([this, watch = watch(), file, serial, delivery] {
    auto bytes = std::make_shared<std::string>();
    std::string error;
    const bool ok = readWhole(file, *bytes, error);
    delivery.finish([this, watch, serial, ok, bytes, error] {
      if (watch.expired() || serial != readSerial_) return;
      readSerial_ = 0;
      const auto keep = weak_from_this().lock();  // a handler may drop the last owner
      if (ok) {
        buffer_ = std::move(*bytes);
        dispatchEvent(Event(Event::COMPLETE));
      } else {
        dispatchEvent(IOErrorEvent("Error #2038: File I/O Error. " + error));
      }
    });
  });
}

std::string FileStream::readUTFBytes(size_t n) {
  if (n > bytesAvailable()) throw EOFError();
  std::string s = buffer_.substr(position_, n);
  position_ += n;
  return s;
}

AmfValue FileStream::readObject() {
  if (bytesAvailable() == 0) throw EOFError();
  size_t used = 0;
  AmfValue v = amf3::decode(reinterpret_cast<const uint8_t*>(buffer_.data()) + position_,
                            bytesAvailable(), &used);
  position_ += used;
  return v;
}

void FileStream::writeObject(const AmfValue& value) {
  if (!writing_) throw IOError("the stream is not open for writing");
  amf3::encode(value, buffer_);
}

void FileStream::close() {
  if (!writing_) {
    reset();
    return;
  }
  const std::string target = target_.nativePath();
  const size_t bytes = buffer_.size();
  bool ok = writeAll(tempFd_, buffer_) && ::fsync(tempFd_) == 0;
  ok = (::close(tempFd_) == 0) && ok;
  tempFd_ = -1;
  ok = ok && ::rename(tempPath_.c_str(), target.c_str()) == 0;
  if (!ok) {
    const std::string why = systemError("cannot write", target);
    reset();
    throw IOError(why);
  }
  tempPath_.clear();
  // The rename itself is on disk once the directory is.
  const std::string dir = std::filesystem::path(target).parent_path().string();
  if (const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  reset();
  EventLog::write("file write " + target_.relativePath() + " " + std::to_string(bytes));
}

}  // namespace platform
