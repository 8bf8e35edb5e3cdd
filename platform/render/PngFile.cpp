#include "platform/render/PngFile.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

namespace platform {
namespace {

bool opaque(const uint8_t* pixels, int width, int height, int stride) {
  for (int y = 0; y < height; ++y) {
    const auto* px = reinterpret_cast<const uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      if ((px[x] >> 24) != 0xFF) return false;
    }
  }
  return true;
}

// One row as cairo's PNG writer makes it: RGB for an opaque image, else unmultiplied RGBA
// (a transparent pixel all zeros).
void convert(const uint8_t* from, int width, bool withAlpha, uint8_t* to) {
  const auto* px = reinterpret_cast<const uint32_t*>(from);
  for (int x = 0; x < width; ++x) {
    const uint32_t v = px[x];
    const uint32_t a = v >> 24;
    uint32_t r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
    if (a == 0) {
      r = g = b = 0;
    } else if (a != 0xFF) {
      r = (r * 255 + a / 2) / a;
      g = (g * 255 + a / 2) / a;
      b = (b * 255 + a / 2) / a;
    }
    *to++ = static_cast<uint8_t>(r);
    *to++ = static_cast<uint8_t>(g);
    *to++ = static_cast<uint8_t>(b);
    if (withAlpha) *to++ = static_cast<uint8_t>(a);
  }
}

// libpng reports its errors by a long jump back here; nothing between the jump and this
// frame owns anything, so nothing is skipped.
bool writeRows(png_structp png, png_infop info, FILE* file, const uint8_t* pixels, int width,
               int height, int stride, bool withAlpha, uint8_t* row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_compression_level(png, 1);
  // The filter that suits the stage's pictures and flat fills about as well as choosing
  // per row, at a fraction of the cost.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    convert(pixels + static_cast<ptrdiff_t>(y) * stride, width, withAlpha, row);
    png_write_row(png, row);
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

bool writePngFile(const std::string& path, const uint8_t* pixels, int width, int height,
                  int stride) {
  if (width <= 0 || height <= 0) return false;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool withAlpha = !opaque(pixels, width, height, stride);
  std::vector<uint8_t> row(static_cast<size_t>(width) * (withAlpha ? 4 : 3));
  const bool written = info && writeRows(png, info, file.get(), pixels, width, height, stride,
                                         withAlpha, row.data());
  png_destroy_write_struct(&png, &info);
  const bool flushed = std::fflush(file.get()) == 0 && !std::ferror(file.get());
  return written && flushed && std::fclose(file.release()) == 0;
}

}  // namespace platform
