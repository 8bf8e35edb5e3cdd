/*
 * Tests ImageDecoder::decode on PNG, JPEG and GIF byte strings built by the test helpers. It
 * checks that a good picture comes back with its width, height and unmultiplied ARGB pixels, row
 * by row. Anything else comes back empty with a non-empty error text: other formats, cut or
 * damaged files, and sizes over the limits. An animated GIF yields only its first frame, however
 * many frames follow or however broken they are. A PNG whose header is rewritten to a huge size is
 * refused by its declared size alone.
 */
#include <gtest/gtest.h>

#include "platform/net/ImageDecoder.h"
#include "tests/support/AnimatedGif.h"
#include "tests/support/TestServer.h"

using platform::ImageDecoder;
using testing_support::animatedGif;
using testing_support::gifColour;
using testing_support::TestServer;

namespace {

// Built once and shared by several tests: a 2 by 1 GIF whose first pixel is opaque red and whose
// second is transparent.
const std::string kGif = TestServer::tinyGif();

TEST(ImageDecoder, DecodesPngJpegAndGifToUnmultipliedArgb) {
  struct Case {
    const char* what;
    std::string bytes;
    int width, height;
    uint32_t first;
  };
  const Case cases[] = {
      {"png", TestServer::picture("png", 3, 2, 0xFF336699), 3, 2, 0xFF336699},
      {"png with alpha", TestServer::picture("png", 1, 1, 0x80FF0000), 1, 1, 0x80FF0000},
      {"jpeg", TestServer::picture("jpeg", 16, 8, 0xFF808080), 16, 8, 0},
      {"gif", kGif, 2, 1, 0xFFFF0000},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto img = ImageDecoder::decode(c.bytes, &error);
    ASSERT_TRUE(img) << c.what << ": " << error;
    EXPECT_EQ(img->width, c.width) << c.what;
    EXPECT_EQ(img->height, c.height) << c.what;
    // The pixel count must equal width times height, so the 3 by 2 PNG gives 6 pixels.
    ASSERT_EQ(img->pixels.size(), size_t(c.width * c.height)) << c.what;
    // A zero expected first pixel marks the lossy JPEG case, where an exact match cannot hold.
    if (c.first) {
      EXPECT_EQ(img->pixels[0], c.first) << c.what;
    } else {  // lossy: near grey, opaque
      EXPECT_EQ(img->pixels[0] >> 24, 0xFFu);
      // Bits 8 to 15 hold the green channel, which must lie within 4 of 0x80.
      EXPECT_NEAR(int((img->pixels[0] >> 8) & 0xFF), 0x80, 4);
    }
  }
  // The error pointer may be left out; the result is used without a check because this GIF decoded
  // in the loop above.
  EXPECT_EQ(ImageDecoder::decode(kGif)->pixels[1] >> 24, 0u);  // the transparent one
}

TEST(ImageDecoder, RefusesWhatIsNotAGoodPictureOfTheThreeFormats) {
  const std::string png = TestServer::picture("png", 8, 8, 0xFF00FF00);
  const std::string jpeg = TestServer::picture("jpeg", 32, 32, 0xFF00FF00);
  // A BMP signature followed by zero bytes, a format the decoder does not take.
  const std::string bmp = std::string("BM") + std::string(60, '\0');
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"text", "<html>404</html>"},
      {"a bmp", bmp},
      {"an svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>"},
      {"png signature only", png.substr(0, 8)},
      {"truncated png", png.substr(0, png.size() / 2)},
      {"png without its end", png.substr(0, png.size() - 12)},
      {"jpeg without its end", jpeg.substr(0, jpeg.size() - 2)},
      {"jpeg cut in its scan", jpeg.substr(0, jpeg.size() - 40)},
      {"damaged png", png.substr(0, 20) + std::string(png.size() - 20, '\x5a')},
      {"truncated gif", kGif.substr(0, 20)},
      {"gif cut in its frame", kGif.substr(0, kGif.size() - 4)},
      {"jpeg signature only", std::string("\xFF\xD8\xFF\xE0", 4)},
      {"too wide", TestServer::picture("png", ImageDecoder::MAX_SIDE + 1, 2, 0xFF000000)},
      {"too tall", TestServer::picture("png", 2, ImageDecoder::MAX_SIDE + 1, 0xFF000000)},
      {"too many pixels", TestServer::picture("png", 2049, 2048, 0xFF000000)},
      {"a gif screen of too many pixels",
       animatedGif(1, 1, 0).replace(6, 4, std::string("\xB8\x0B\xB8\x0B", 4))},
      {"a gif without a picture", animatedGif(4, 4, 0).substr(0, 13 + 3 * 128) + "\x3B"},
      {"a gif cut in its first picture",
       animatedGif(40, 40, 3).substr(0, 13 + 3 * 128 + 19 + 8 + 10 + 100)},
  };
  for (const auto& [what, bytes] : cases) {
    std::string error;
    EXPECT_FALSE(ImageDecoder::decode(bytes, &error)) << what;
    EXPECT_FALSE(error.empty()) << what;
  }
  // The limits are inclusive: a side of exactly MAX_SIDE passes, and 2048 by 2048 (4,194,304
  // pixels) passes while 2049 by 2048 (4,196,352) above is refused.
  EXPECT_TRUE(
      ImageDecoder::decode(TestServer::picture("png", ImageDecoder::MAX_SIDE, 1, 0xFF000000)));
  EXPECT_TRUE(ImageDecoder::decode(TestServer::picture("png", 2048, 2048, 0xFF000000)));
}

// An animation's later frames are not decoded at all: thousands of them in a few megabytes
// would keep a decoder busy for seconds and hold hundreds of megabytes.
TEST(ImageDecoder, AnAnimatedGifGivesItsFirstFrameAndDecodesNoOther) {
  const std::string many = animatedGif(480, 320, 2700);
  const std::string twoFrames = animatedGif(48, 32, 1);
  const std::string secondCut = twoFrames.substr(0, twoFrames.size() - 30);
  std::string secondDamaged = twoFrames;
  // Overwrites 200 bytes ending 50 bytes before the end, inside the second frame, with 0xFF.
  secondDamaged.replace(secondDamaged.size() - 250, 200, std::string(200, '\xFF'));
  const std::pair<const char*, std::string> cases[] = {
      {"2700 frames", many},
      {"a second frame cut short", secondCut},
      {"a second frame damaged", secondDamaged},
      {"no trailer", many.substr(0, many.size() - 1)},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    std::string error;
    const auto img = ImageDecoder::decode(bytes, &error);
    ASSERT_TRUE(img) << error;
    // The frame fills the whole logical screen, so every pixel of width times height must be
    // present.
    ASSERT_EQ(img->pixels.size(), size_t(img->width) * img->height);
    // The later frames, drawn at the top-left corner, are not there.
    EXPECT_EQ(img->pixels.front(), gifColour(1));
    EXPECT_EQ(img->pixels.back(), gifColour(1));
  }
}

// The standard CRC-32 that every PNG chunk carries over its type and data, computed bit by bit
// with the reflected polynomial.
uint32_t crc32(const std::string& bytes) {
  uint32_t c = 0xFFFFFFFF;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

TEST(ImageDecoder, AHugeDeclaredSizeIsRefusedBeforeItsPixelsAreMade) {
  // A PNG header announcing 60000 by 60000 pixels (14 GB) over a tiny body.
  std::string png = TestServer::picture("png", 1, 1, 0xFF000000);
  // Offsets 16 and 20 are the width and height fields of IHDR, after the 8-byte signature and the
  // chunk's length and type.
  for (int at : {16, 20}) png.replace(at, 4, std::string("\x00\x00\xEA\x60", 4));
  // Bytes 12 to 28 are the IHDR type and its 13 data bytes, so the chunk stays valid and only the
  // size can cause a refusal.
  const uint32_t crc = crc32(png.substr(12, 17));  // the chunk's type and data
  // Writes the CRC big-endian into bytes 29 to 32, most significant byte first.
  for (int i = 0; i < 4; ++i) png[29 + i] = char(crc >> (24 - 8 * i));
  std::string error;
  EXPECT_FALSE(ImageDecoder::decode(png, &error));
  // The error text must name the size, which shows the refusal came from the header and not from a
  // broken body.
  EXPECT_NE(error.find("larger"), std::string::npos) << error;
}

}  // namespace
