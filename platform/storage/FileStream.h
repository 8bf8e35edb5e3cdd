#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/storage/Amf3.h"
#include "platform/storage/File.h"

namespace platform {

enum class FileMode { READ, WRITE };

// A file that cannot be opened, read or written.
class IOError : public Error {
 public:
  explicit IOError(const std::string& message) : Error(2038, "File I/O Error. " + message) {}
};

// Reading past the bytes that are there.
class EOFError : public Error {
 public:
  EOFError() : Error(2030, "End of file was encountered.") {}
};

// Reads a whole file, or writes one. Reading: open() reads at once and throws IOError,
// openAsync() reads on a worker thread and reports in the run loop's delivery phase with
// Event::COMPLETE (the bytes are then available) or IOErrorEvent::IO_ERROR. Writing
// collects the bytes and close() puts them in place in one step (writeWholeFile).
class FileStream : public EventDispatcher {
 public:
  // Larger files are refused: nothing the game reads comes near it.
  static constexpr size_t MAX_READ_BYTES = 64u << 20;

  FileStream() = default;

  void open(const File& file, FileMode mode);
  void openAsync(const File& file, FileMode mode);

  size_t bytesAvailable() const { return buffer_.size() - position_; }
  size_t position() const { return position_; }
  // n bytes as UTF-8 text; throws EOFError when fewer are left.
  std::string readUTFBytes(size_t n);
  // One AMF3 value; throws Amf3Error when the bytes hold none.
  AmfValue readObject();

  void writeObject(const AmfValue& value);

  // Ends reading, or finishes a write (throws IOError when the file cannot be put in
  // place; the old one is then untouched). A pending asynchronous read is dropped.
  void close();

 private:
  void reset();

  std::string buffer_;
  size_t position_ = 0;
  bool writing_ = false;
  File target_ = File::applicationStorageDirectory();
  uint64_t readSerial_ = 0;  // the asynchronous read being waited for; 0 when none
};

// Puts `bytes` in place of the file in one step, on whichever thread calls it: a temporary
// file beside the target, flushed to disk and renamed over it, so that a crash or a full
// disk leaves the old file or the new one, never half of one. Throws IOError (the old file
// is then untouched). Writes of one file, by this process or another instance of the game,
// take turns on its lock file (".NAME.lock" beside it) from before the temporary is made
// until it is renamed; one that waits more than WRITE_LOCK_WAIT_MS fails. A process killed
// in the middle of a write leaves its temporary; the next write of the same file removes
// it. The storage directory is created on the first write. No event-log line: see
// logFileWrite.
void writeWholeFile(const File& file, const std::string& bytes);
inline constexpr int WRITE_LOCK_WAIT_MS = 5000;

// The event log's line for a file put in place (main thread, so that it falls between the
// handlers' own lines in the order they ran).
void logFileWrite(const File& file, size_t bytes);

// Where a write stands, for tests that hold one there: waiting for another write of the
// same file to finish, or about to rename its temporary (path) over the file.
enum class WriteStep { WAITING_FOR_LOCK, RENAMING };
void setWriteStepHookForTests(std::function<void(WriteStep, const std::string& path)> hook);

}  // namespace platform
