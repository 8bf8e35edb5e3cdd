#include "platform/net/ImageDecoder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>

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
  return true;  // the GIF decoder itself refuses a frame that is cut short
}

struct SizeCheck {
  bool tooLarge = false;
};

void onSizePrepared(GdkPixbufLoader* loader, int width, int height, gpointer user) {
  if (width > ImageDecoder::MAX_SIDE || height > ImageDecoder::MAX_SIDE || width <= 0 ||
      height <= 0) {
    static_cast<SizeCheck*>(user)->tooLarge = true;
    // A size of zero tells the format's loader to stop before it allocates the pixels.
    gdk_pixbuf_loader_set_size(loader, 0, 0);
  }
}

bool fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

}  // namespace

std::optional<DecodedImage> ImageDecoder::decode(const std::string& bytes, std::string* error) {
  const char* format = formatOf(bytes);
  if (!format) {
    fail(error, "not a PNG, JPEG or GIF picture");
    return std::nullopt;
  }
  if (!looksComplete(format, bytes)) {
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
  const bool written = gdk_pixbuf_loader_write(
      loader, reinterpret_cast<const guchar*>(bytes.data()), bytes.size(), &gerror);
  std::string why = gerror ? gerror->message : "damaged picture";
  g_clear_error(&gerror);
  // Closing tells the decoder that nothing more comes; it also finds a cut-off picture.
  const bool closed = gdk_pixbuf_loader_close(loader, written ? &gerror : nullptr);
  if (gerror) why = gerror->message;
  g_clear_error(&gerror);

  std::optional<DecodedImage> out;
  GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
  if (size.tooLarge) {
    fail(error, "picture larger than " + std::to_string(MAX_SIDE) + " pixels a side");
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
    if (w > MAX_SIDE || h > MAX_SIDE || channels < (alpha ? 4 : 3)) {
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
