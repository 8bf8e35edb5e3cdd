/*
 * Checks writePngFile against cairo's own PNG writer and checks that it reports failures. Each
 * case paints a small cairo image, writes it both ways into the test temp directory, reads both
 * files back through cairo and requires the same surface format and identical pixels. A second
 * test writes a 2x2 image to a good path, a missing directory and a full device.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/render/PngFile.h"

namespace platform {
namespace {

// Reads a PNG back as cairo's premultiplied ARGB32, the form the game's pictures take.
struct Decoded {
  // cairo returns an error surface rather than null when reading fails, so ok() tests its status
  // and the destructor can still release it.
  explicit Decoded(const std::string& path)
      : s(cairo_image_surface_create_from_png(path.c_str())) {}
  ~Decoded() { cairo_surface_destroy(s); }
  bool ok() const { return cairo_surface_status(s) == CAIRO_STATUS_SUCCESS; }
  // Rows start stride bytes apart; x then indexes 32-bit pixels within the row.
  uint32_t at(int x, int y) const {
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                             y * cairo_image_surface_get_stride(s))[x];
  }
  cairo_surface_t* s;
};

// The screenshot writer must give back, pixel for pixel, what cairo's own PNG writer gives:
// an opaque stage, and an image with translucent and transparent pixels.
TEST(PngFileTest, WritesThePixelsCairoWould) {
  struct Case {
    const char* name;
    double alpha;  // of the circle over the background
    bool clearBackground;
  };
  // The opaque case paints the whole background, so each pixel has full alpha; the translucent one
  // keeps the new surface's transparent background and draws the circle at 0.4 alpha, giving
  // translucent, transparent and antialiased edge pixels.
  for (const Case& c : {Case{"opaque", 1.0, false}, Case{"translucent", 0.4, true}}) {
    SCOPED_TRACE(c.name);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 37, 23);
    cairo_t* cr = cairo_create(image);
    if (!c.clearBackground) {
      cairo_set_source_rgb(cr, 0.2, 0.6, 0.9);
      cairo_paint(cr);
    }
    cairo_set_source_rgba(cr, 0.9, 0.3, 0.1, c.alpha);
    // 6.3 radians is a little over a full turn, so the circle closes.
    cairo_arc(cr, 18, 11, 9.5, 0, 6.3);
    cairo_fill(cr);
    cairo_destroy(cr);
    // Flushes so all drawing reaches the data read directly below.
    cairo_surface_flush(image);

    const std::string ours = ::testing::TempDir() + "/png_file_test_ours.png";
    const std::string theirs = ::testing::TempDir() + "/png_file_test_cairo.png";
    ASSERT_TRUE(writePngFile(ours, cairo_image_surface_get_data(image), 37, 23,
                             cairo_image_surface_get_stride(image)));
    ASSERT_EQ(cairo_surface_write_to_png(image, theirs.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(image);

    Decoded a(ours), b(theirs);
    ASSERT_TRUE(a.ok());
    ASSERT_TRUE(b.ok());
    // cairo reads a PNG without alpha as RGB24 and one with alpha as ARGB32, so equal formats mean
    // both writers chose the same colour type.
    EXPECT_EQ(cairo_image_surface_get_format(a.s), cairo_image_surface_get_format(b.s))
        << "an opaque image is written without alpha, as cairo writes it";
    int differing = 0;
    for (int y = 0; y < 23; ++y) {
      for (int x = 0; x < 37; ++x) differing += a.at(x, y) != b.at(x, y);
    }
    EXPECT_EQ(differing, 0);
  }
}

TEST(PngFileTest, ReportsAFileItCannotWrite) {
  // Two rows of two ARGB32 pixels, 8 bytes a row, mixing opaque, translucent and transparent
  // values.
  const uint32_t pixels[4] = {0xFF000000, 0xFFFFFFFF, 0x80800000, 0};
  EXPECT_TRUE(writePngFile(::testing::TempDir() + "/png_file_test_small.png",
                           reinterpret_cast<const uint8_t*>(pixels), 2, 2, 8));
  // The directory does not exist, so the file cannot be created.
  EXPECT_FALSE(writePngFile(::testing::TempDir() + "/no-such-dir/shot.png",
                            reinterpret_cast<const uint8_t*>(pixels), 2, 2, 8));
  // Opening /dev/full succeeds but writing to it fails for lack of space, so a failed write must
  // be reported, not only a failed open.
  EXPECT_FALSE(writePngFile("/dev/full", reinterpret_cast<const uint8_t*>(pixels), 2, 2, 8))
      << "a full disk";
}

}  // namespace
}  // namespace platform
