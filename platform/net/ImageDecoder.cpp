#include "platform/net/ImageDecoder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>

namespace platform {
namespace {

// The decoder is chosen by the file's signature, never by gdk-pixbuf's guess, so that no
// other of its many loaders ever sees a downloaded file.
const char* formatOf(const std::string& b) {
  if (b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0) return "png";
  if (b.size() >= 3 && std::memcmp(b.data(), "\xFF\xD8\xFF", 3) == 0) return "jpeg";
  if (b.size() >= 6 &&
      (std::memcmp(b.data(), "GIF87a", 6) == 0 || std::memcmp(b.data(), "GIF89a", 6) == 0)) {
    return "gif";
  }
  return nullptr;
}

// The decoders show whatever part of a cut-off PNG or JPEG arrived; a download that
// stopped short must fail instead. A PNG ends with its IEND chunk; a JPEG's end-of-image
// marker follows its last scan (inside the scans 0xFF is always escaped).
bool looksComplete(const std::string& format, const std::string& b) {
  if (format == "png") {
    const auto iend = b.rfind("IEND");
    return iend != std::string::npos && iend >= 12 && b.size() >= iend + 8;
  }
  if (format == "jpeg") {
    const auto eoi = b.rfind("\xFF\xD9");
    const auto sos = b.rfind("\xFF\xDA");
    return eoi != std::string::npos && sos != std::string::npos && eoi > sos;
  }
  return true;  // a GIF is taken up to its first picture, which must be whole (below)
}

// Where the first picture of a GIF ends: the header, the colour table, the extensions
// before the picture (its transparency among them), the picture's descriptor, colour
// table and data. An animation's later frames are never decoded: the decoder would
// build every one of them, thousands in a few megabytes. Nothing when the first picture
// is cut short or there is none.
std::optional<size_t> gifFirstPictureEnd(const std::string& b) {
  const auto byte = [&b](size_t at) { return static_cast<uint8_t>(b[at]); };
  const auto colourTable = [](uint8_t flags) -> size_t {
    return (flags & 0x80) ? size_t(3) << ((flags & 7) + 1) : 0;
  };
  // Data comes in blocks, each led by its length, up to one of length 0.
  const auto skipBlocks = [&](size_t& at) {
    while (at < b.size()) {
      const uint8_t n = byte(at++);
      if (n == 0) return true;
      at += n;
    }
    return false;
  };
  if (b.size() < 13) return std::nullopt;
  size_t at = 13 + colourTable(byte(10));  // signature, screen descriptor, colour table
  while (at < b.size()) {
    const uint8_t kind = byte(at++);
    if (kind == 0x21) {  // an extension: its label, then its blocks
      ++at;
      if (!skipBlocks(at)) return std::nullopt;
    } else if (kind == 0x2C) {  // the picture: position and size, flags, code size, data
      if (at + 10 > b.size()) return std::nullopt;
      at += 10 + colourTable(byte(at + 8));
      if (!skipBlocks(at)) return std::nullopt;
      return at;
    } else {
      return std::nullopt;  // the trailer before any picture, or no block at all
    }
  }
  return std::nullopt;
}

struct SizeCheck {
  bool tooLarge = false;
};

bool tooLarge(int width, int height) {
  return width > ImageDecoder::MAX_SIDE || height > ImageDecoder::MAX_SIDE ||
         int64_t(width) * height > ImageDecoder::MAX_PIXELS;
}

void onSizePrepared(GdkPixbufLoader* loader, int width, int height, gpointer user) {
  if (tooLarge(width, height) || width <= 0 || height <= 0) {
    static_cast<SizeCheck*>(user)->tooLarge = true;
    // A size of zero tells the format's loader to stop before it allocates the pixels.
    gdk_pixbuf_loader_set_size(loader, 0, 0);
  }
}

bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

std::mutex hookMutex;
std::function<void(const std::string&)> hookForTests;

}  // namespace

void ImageDecoder::setHookForTests(std::function<void(const std::string& bytes)> hook) {
  std::lock_guard lock(hookMutex);
  hookForTests = std::move(hook);
}

std::optional<DecodedImage> ImageDecoder::decode(const std::string& bytes, std::string* error) {
  std::function<void(const std::string&)> hook;
  {
    std::lock_guard lock(hookMutex);
    hook = hookForTests;
  }
  if (hook) hook(bytes);
  const char* format = formatOf(bytes);
  if (!format) {
    fail(error, "not a PNG, JPEG or GIF picture");
    return std::nullopt;
  }
  const bool gif = std::strcmp(format, "gif") == 0;
  const size_t length = gif ? gifFirstPictureEnd(bytes).value_or(0) : bytes.size();
  if (length == 0 || !looksComplete(format, bytes)) {
    fail(error, std::string("incomplete ") + format + " picture");
    return std::nullopt;
  }
  GError* gerror = nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(format, &gerror);
  if (!loader) {
    fail(error, gerror ? gerror->message : "no decoder");
    g_clear_error(&gerror);
    return std::nullopt;
  }
  SizeCheck size;
  g_signal_connect(loader, "size-prepared", G_CALLBACK(onSizePrepared), &size);
  bool written = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()),
                                         length, &gerror);
  if (written && gif) {  // the trailer, after the first picture
    static const guchar trailer = 0x3B;
    written = gdk_pixbuf_loader_write(loader, &trailer, 1, &gerror);
  }
  std::string why = gerror ? gerror->message : "damaged picture";
  g_clear_error(&gerror);
  // Closing tells the decoder that nothing more comes; it also finds a cut-off picture.
  const bool closed = gdk_pixbuf_loader_close(loader, written ? &gerror : nullptr);
  if (gerror) why = gerror->message;
  g_clear_error(&gerror);

  std::optional<DecodedImage> out;
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
  if (size.tooLarge) {
    fail(error, "picture larger than " + std::to_string(MAX_SIDE) + " pixels a side or " +
                    std::to_string(MAX_PIXELS) + " pixels in all");
  } else if (!written || !closed || !pixbuf) {
    fail(error, why);
  } else if (gdk_pixbuf_get_colorspace(pixbuf) != GDK_COLORSPACE_RGB ||
             gdk_pixbuf_get_bits_per_sample(pixbuf) != 8) {
    fail(error, "unsupported pixel layout");
  } else {
    const int w = gdk_pixbuf_get_width(pixbuf);
    const int h = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* src = gdk_pixbuf_read_pixels(pixbuf);
    if (tooLarge(w, h) || channels < (alpha ? 4 : 3)) {
      fail(error, "unsupported picture");
    } else {
      DecodedImage img;
      img.width = w;
      img.height = h;
      img.pixels.resize(size_t(w) * size_t(h));
      for (int y = 0; y < h; ++y) {
        const guchar* p = src + size_t(y) * size_t(stride);
        uint32_t* dst = img.pixels.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x, p += channels) {
          const uint32_t a = alpha ? p[3] : 0xFF;
          dst[x] = (a << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[2]);
        }
      }
      out = std::move(img);
    }
  }
  g_object_unref(loader);
  return out;
}

}  // namespace platform
