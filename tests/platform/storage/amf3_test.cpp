#include "platform/storage/Amf3.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::Amf3Error;
using platform::AmfOther;
using platform::AmfValue;
namespace amf3 = platform::amf3;

namespace {

std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int c : b) s.push_back(static_cast<char>(c));
  return s;
}

AmfValue decode(const std::string& s, size_t* used = nullptr) {
  return amf3::decode(reinterpret_cast<const uint8_t*>(s.data()), s.size(), used);
}

TEST(Amf3, U29UsesOneToFourBytesAndRoundTrips) {
  struct Case {
    uint32_t value;
    std::string encoded;
  };
  const Case cases[] = {
      {0, bytes({0x00})},
      {0x7F, bytes({0x7F})},
      {0x80, bytes({0x81, 0x00})},
      {0x3FFF, bytes({0xFF, 0x7F})},
      {0x4000, bytes({0x81, 0x80, 0x00})},
      {0x1FFFFF, bytes({0xFF, 0xFF, 0x7F})},
      {0x200000, bytes({0x80, 0xC0, 0x80, 0x00})},
      {0x1FFFFFFF, bytes({0xFF, 0xFF, 0xFF, 0xFF})},
  };
  for (const auto& c : cases) {
    std::string out;
    amf3::writeU29(c.value, out);
    EXPECT_EQ(out, c.encoded) << c.value;
    size_t pos = 0;
    EXPECT_EQ(amf3::readU29(reinterpret_cast<const uint8_t*>(out.data()), out.size(), pos),
              c.value);
    EXPECT_EQ(pos, out.size());
  }
  std::string out;
  EXPECT_THROW(amf3::writeU29(0x20000000, out), Amf3Error);
}

TEST(Amf3, CacheFileLayouts) {
  // A 32-character banner key: marker, one length byte, the text; 34 bytes in all.
  const std::string key(32, 'a');
  const std::string keyFile = amf3::encode(AmfValue(key));
  EXPECT_EQ(keyFile.size(), 34u);
  EXPECT_EQ(keyFile.substr(0, 2), bytes({0x06, 0x41}));

  // Stage-sized pictures: the three length bytes of each, the flag, big-endian pixels.
  struct Case {
    size_t elements;
    std::string header;
  };
  for (const auto& c : {Case{1024 * 768, bytes({0x0E, 0xE0, 0x80, 0x01, 0x00})},
                        Case{480 * 320, bytes({0x0E, 0x92, 0xE0, 0x01, 0x00})}}) {
    std::vector<uint32_t> pixels(c.elements, 0);
    pixels.front() = 0xFF102030;
    const std::string file = amf3::encode(AmfValue(pixels));
    EXPECT_EQ(file.size(), 4 * c.elements + 5);
    EXPECT_EQ(file.substr(0, 5), c.header);
    EXPECT_EQ(file.substr(5, 4), bytes({0xFF, 0x10, 0x20, 0x30}));
    EXPECT_EQ(decode(file), AmfValue(pixels));
  }
}

TEST(Amf3, StringsAndVectorsRoundTrip) {
  const AmfValue values[] = {
      std::string(),
      std::string("d41d8cd98f00b204e9800998ecf8427e"),
      std::string("Привет, мир"),
      std::string(200, 'x'),  // a two-byte length
      std::vector<uint32_t>{},
      std::vector<uint32_t>{0, 1, 0x80000000u, 0xFFFFFFFFu},
  };
  for (const auto& v : values) {
    const std::string enc = amf3::encode(v);
    size_t used = 0;
    EXPECT_EQ(decode(enc + "trailing", &used), v);
    EXPECT_EQ(used, enc.size());
  }
}

TEST(Amf3, FixedLengthVectorsAreAccepted) {
  const AmfValue expected = std::vector<uint32_t>{0x01020304};
  EXPECT_EQ(decode(bytes({0x0E, 0x03, 0x01, 0x01, 0x02, 0x03, 0x04})), expected);
  EXPECT_EQ(decode(bytes({0x0E, 0x03, 0x00, 0x01, 0x02, 0x03, 0x04})), expected);
}

TEST(Amf3, OtherMarkersDecodeAsAnotherType) {
  for (int marker : {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x09, 0x0A, 0x0C, 0x0D, 0x0F, 0x10}) {
    const AmfValue v = decode(bytes({marker, 0x03, 0x41}));
    ASSERT_TRUE(std::holds_alternative<AmfOther>(v)) << marker;
    EXPECT_EQ(std::get<AmfOther>(v).marker, marker);
  }
  EXPECT_THROW(amf3::encode(AmfValue(AmfOther{0x0A})), Amf3Error);
}

TEST(Amf3, MalformedInputIsRejected) {
  const std::pair<const char*, std::string> cases[] = {
      {"nothing at all", ""},
      {"string without length", bytes({0x06})},
      {"length cut short", bytes({0x06, 0x81})},
      {"string shorter than its length", bytes({0x06, 0x07, 'a', 'b'})},
      {"huge string length", bytes({0x06, 0xFF, 0xFF, 0xFF, 0xFF, 'a'})},
      {"string reference", bytes({0x06, 0x00})},
      {"vector without flag", bytes({0x0E, 0x03})},
      {"vector flag neither 0 nor 1", bytes({0x0E, 0x03, 0x02, 0, 0, 0, 1})},
      {"vector shorter than its count", bytes({0x0E, 0x05, 0x00, 0, 0, 0, 1, 0, 0, 0})},
      {"huge vector count", bytes({0x0E, 0xBF, 0xFF, 0xFF, 0xFF, 0x00, 1, 2, 3, 4})},
      {"vector reference", bytes({0x0E, 0x02, 0x00})},
  };
  for (const auto& [what, input] : cases) {
    EXPECT_THROW(decode(input), Amf3Error) << what;
  }
}

}  // namespace
