#pragma once

#include <cstdint>
#include <string>

namespace testing_support {

// Colour k of the GIFs below: opaque, every entry different.
inline uint32_t gifColour(int k) {
  return 0xFF000000u | uint32_t((k * 37) & 0xFF) << 16 | uint32_t((k * 91) & 0xFF) << 8 |
         uint32_t((k * 53) & 0xFF);
}

// One picture of a GIF in one colour, with its data blocks. Each code takes a byte (a clear
// code comes before the code table would outgrow that), so nothing needs compressing.
inline std::string gifPicture(int x, int y, int width, int height, int colour) {
  const auto u16 = [](int v) { return std::string{char(v & 0xFF), char(v >> 8)}; };
  std::string codes(1, char(0x80));  // clear
  for (int i = 0, run = 0; i < width * height; ++i, ++run) {
    if (run == 126) {
      codes += char(0x80);
      run = 0;
    }
    codes += char(colour);
  }
  codes += char(0x81);                                                   // end of the data
  std::string out = std::string("\x21\xF9\x04\x04\x02\x00\x00\x00", 8);  // 20 ms a frame
  out += "\x2C" + u16(x) + u16(y) + u16(width) + u16(height) + std::string(1, '\0') + "\x07";
  for (size_t at = 0; at < codes.size(); at += 255) {
    const std::string block = codes.substr(at, 255);
    out += char(block.size()) + block;
  }
  return out + std::string(1, '\0');
}

// An animated GIF of a screen of width by height: a first picture over all of it in colour
// 1, then `more` frames of side by side pixels at the top-left corner in colours from 2 on.
inline std::string animatedGif(int width, int height, int more, int side = 16) {
  std::string out = "GIF89a";
  for (int v : {width, height}) out += {char(v & 0xFF), char(v >> 8)};
  out += std::string("\xF6\x00\x00", 3);  // a table of 128 colours
  for (int k = 0; k < 128; ++k) {
    const uint32_t c = gifColour(k);
    out += {char(c >> 16), char(c >> 8), char(c)};
  }
  out += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);  // loops forever
  out += gifPicture(0, 0, width, height, 1);
  for (int i = 0; i < more; ++i) out += gifPicture(0, 0, side, side, 2 + i % 100);
  return out + "\x3B";
}

}  // namespace testing_support
