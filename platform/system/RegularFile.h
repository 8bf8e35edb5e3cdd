#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Reads the whole of a regular file of at most maxBytes into out. A FIFO, a device, a
// directory or a link to one is refused without blocking, and a file that grows past the
// limit while being read is refused too, so no outside file can hang the game or fill its
// memory. On failure, out is empty and error says why, naming the path.
bool readRegularFile(const std::string& path, size_t maxBytes, std::string& out,
                     std::string& error);

}  // namespace platform
