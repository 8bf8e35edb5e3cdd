#include "platform/storage/FileStream.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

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

// Whether a directory entry is a temporary file that a write makes for `target`: a dot, the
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

std::function<void(WriteStep, const std::string&)>& writeStepHook() {
  static std::function<void(WriteStep, const std::string&)> hook;
  return hook;
}

void atStep(WriteStep step, const std::string& path) {
  if (const auto& hook = writeStepHook()) hook(step, path);
}

// An open file descriptor, closed when it goes.
struct Descriptor {
  int fd = -1;
  explicit Descriptor(int f) : fd(f) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// The lock that writes of one file take turns on, held from before their temporary file
// is made until it is renamed: another write's sweep may then never take a temporary in
// progress for a leftover. A file of its own, beside the target and never removed (a lock
// file removed while another writer opens it would let two writers in at once). Never
// opened through a link, and only a regular file will do: a FIFO planted there would block.
class TargetLock {
 public:
  explicit TargetLock(const std::filesystem::path& target)
      : fd_(::open((target.parent_path() / ("." + target.filename().string() + ".lock")).c_str(),
                   O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600)) {
    const std::string path = target.string();
    if (fd_.fd < 0) throw IOError(systemError("cannot lock", path));
    struct stat st;
    if (::fstat(fd_.fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      throw IOError("cannot lock " + path + ": its lock file is not a regular file");
    }
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(WRITE_LOCK_WAIT_MS);
    bool told = false;
    while (::flock(fd_.fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) throw IOError(systemError("cannot lock", path));
      if (Clock::now() >= deadline)
        throw IOError("cannot write " + path + ": another write of it goes on");
      if (!told) atStep(WriteStep::WAITING_FOR_LOCK, path);
      told = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

 private:
  Descriptor fd_;  // the lock goes with it
};

// Removes the temporary files of `target` that earlier writes left when their process was
// killed. The caller holds the target's lock, so no write of this build is in progress;
// one of an older build, which locked only its temporary file, is left alone while it
// holds that lock. Anything not of that exact name, or not a regular file (a link, a
// FIFO, a socket, a directory), is left alone and never opened through.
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
    const Descriptor leftover(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened;
    if (leftover.fd < 0 || ::fstat(leftover.fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_ino != st.st_ino || opened.st_dev != st.st_dev) {
      continue;
    }
    if (::flock(leftover.fd, LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
  }
  ::closedir(d);
}

}  // namespace

void setWriteStepHookForTests(std::function<void(WriteStep, const std::string&)> hook) {
  writeStepHook() = std::move(hook);
}

// GCC 12 at -O3 takes "." + the file name for a copy that may overlap itself (-Wrestrict,
// its bug 105329): a false positive, silenced here alone.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
void writeWholeFile(const File& file, const std::string& bytes) {
  if (!file.valid() || file.relativePath().empty()) {
    throw IOError("cannot write " + (file.valid() ? file.nativePath() : "outside its directory"));
  }
  // The temporary file lies beside the target so that the rename stays on one file system.
  const std::filesystem::path target(file.nativePath());
  std::error_code ec;
  std::filesystem::create_directories(target.parent_path(), ec);
  const TargetLock lock(target);
  removeLeftoverTemporaries(target);
  std::string temp = target.parent_path() / ("." + target.filename().string() + ".XXXXXX");
  const Descriptor out(::mkostemp(temp.data(), O_CLOEXEC));
  if (out.fd < 0) throw IOError(systemError("cannot create a file beside", target.string()));
  // Older builds lock only the temporary file itself: this keeps their sweep off it.
  ::flock(out.fd, LOCK_EX | LOCK_NB);
  bool ok = writeAll(out.fd, bytes) && ::fsync(out.fd) == 0;
  if (ok) atStep(WriteStep::RENAMING, temp);
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    const std::string why = systemError("cannot write", target.string());
    ::unlink(temp.c_str());
    throw IOError(why);
  }
  // The rename itself is on disk once the directory is.
  const Descriptor dir(::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.fd >= 0) ::fsync(dir.fd);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

void logFileWrite(const File& file, size_t bytes) {
  EventLog::write("file write " + file.relativePath() + " " + std::to_string(bytes));
}

void FileStream::reset() {
  buffer_.clear();
  position_ = 0;
  writing_ = false;
  readSerial_ = 0;
}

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
  writing_ = true;
}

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
  const std::string bytes = std::move(buffer_);
  reset();
  writeWholeFile(target_, bytes);
  logFileWrite(target_, bytes.size());
}

}  // namespace platform
