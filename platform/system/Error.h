#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The runtime's own errors, thrown where the original runtime would throw. The run loop
// turns any error that escapes a handler into a trace line and goes on.
class Error : public std::runtime_error {
 public:
  Error(int id, const std::string& message)
      : std::runtime_error("Error #" + std::to_string(id) + ": " + message), id_(id) {}
  int errorID() const { return id_; }

 private:
  int id_;
};

// Reading a member of a null reference (a named child that is not on the current frame).
class NullReferenceError : public Error {
 public:
  explicit NullReferenceError(const std::string& what)
      : Error(1009, "Cannot access a property or method of a null object reference. " + what) {}
};

// Playing a sound that holds no recording.
class InvalidSoundError : public Error {
 public:
  InvalidSoundError() : Error(2068, "Invalid sound.") {}
};

class ArgumentError : public Error {
 public:
  ArgumentError(int id, const std::string& message) : Error(id, message) {}
};

class RangeError : public Error {
 public:
  RangeError(int id, const std::string& message) : Error(id, message) {}
};

}  // namespace platform
