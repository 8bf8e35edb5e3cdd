#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Writes premultiplied ARGB32 rows (cairo's image format, `stride` bytes apart) as an 8-bit
// PNG: what cairo_surface_write_to_png writes (RGB when every pixel is opaque, else RGBA
// unmultiplied the same way), but compressed for speed rather than size (zlib's fastest
// level, one filter for every row). A screenshot of the stage is written in under half the
// time, and its file is about a fifth larger. False when the file cannot be written.
bool writePngFile(const std::string& path, const uint8_t* pixels, int width, int height,
                  int stride);

}  // namespace platform
