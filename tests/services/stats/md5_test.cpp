#include "services/stats/MD5.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/stats/IntUtil.h"

namespace {

using org::zel::utils::analitycs::IntUtil;
using org::zel::utils::analitycs::MD5;

// Expected digests were computed with md5sum over the same bytes.
struct DigestCase {
  std::string name;
  std::string input;
  std::string digest;
};

// Test listings show the case's name, not its bytes.
void PrintTo(const DigestCase& c, std::ostream* os) {
  *os << c.name;
}

// The first n characters of a repeated sentence: varied bytes, so a word or byte order fault shows.
std::string sentencePrefix(std::size_t n) {
  const std::string_view sentence = "The quick brown fox jumps over the lazy dog. ";
  std::string text;
  while (text.size() < n) text += sentence;
  text.resize(n);
  return text;
}

std::vector<DigestCase> digestCases() {
  return {
      // RFC 1321, appendix A.5.
      {"Empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
      {"A", "a", "0cc175b9c0f1b6a831c399e269772661"},
      {"Abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"MessageDigest", "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"Alphabet", "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"Alphanumeric", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"EightyDigits",
       "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      // Around the sizes where the length no longer fits the last group and a second one is added.
      {"Bytes55", sentencePrefix(55), "02d3c665bf9cc21f31651cdc7f2ccdea"},
      {"Bytes56", sentencePrefix(56), "b35c6984867c4dc932f9d42ba87cc3b5"},
      {"Bytes63", sentencePrefix(63), "b1b073bd98cf9a2c4046024b0e1b6fce"},
      {"Bytes64", sentencePrefix(64), "3ec457cb6db1e6bcd662c3f3f4fe630c"},
      {"Bytes65", sentencePrefix(65), "b55db249d5c7542264eecb1540835baf"},
      {"Bytes119", sentencePrefix(119), "a658d486ce1fe4acf615be3bdc9ca3da"},
      {"Bytes120", sentencePrefix(120), "a40e012c4c969f40fa07a92cef43cf28"},
      {"Bytes128", sentencePrefix(128), "78e6ccc74d5b610483216ffed1742ba2"},
      // Text outside ASCII is digested as its UTF-8 bytes: each Cyrillic letter is two of them.
      {"CyrillicLetter", "\u042f", "feef0975aac3bd15d35f5279ae70d0ba"},
      {"CyrillicSentence",
       "\u0421\u044a\u0435\u0448\u044c \u0436\u0435 \u0435\u0449\u0451 \u044d\u0442\u0438\u0445 "
       "\u043c\u044f\u0433\u043a\u0438\u0445 \u0444\u0440\u0430\u043d\u0446\u0443\u0437\u0441"
       "\u043a\u0438\u0445 \u0431\u0443\u043b\u043e\u043a, \u0434\u0430 \u0432\u044b\u043f"
       "\u0435\u0439 \u0447\u0430\u044e",
       "ca7689bb515de283112516e693c40b1a"},
  };
}

class Md5DigestTest : public testing::TestWithParam<DigestCase> {};

TEST_P(Md5DigestTest, TextGivesStandardDigest) {
  EXPECT_EQ(MD5::hash(GetParam().input), GetParam().digest);
}

TEST_P(Md5DigestTest, ByteArrayGivesSameDigestAsText) {
  const std::string& input = GetParam().input;
  const std::vector<std::uint8_t> bytes(input.begin(), input.end());
  EXPECT_EQ(MD5::hashBytes(bytes), GetParam().digest);
  EXPECT_EQ(MD5::hashBinary(bytes), GetParam().digest);
}

INSTANTIATE_TEST_SUITE_P(Md5, Md5DigestTest, testing::ValuesIn(digestCases()),
                         [](const testing::TestParamInfo<DigestCase>& info) {
                           return info.param.name;
                         });

TEST(Md5Test, CyrillicLetterIsItsTwoUtf8Bytes) {
  EXPECT_EQ(MD5::hash("\u042f"), MD5::hashBytes(std::vector<std::uint8_t>{0xd0, 0xaf}));
}

TEST(Md5Test, EveryByteValueOverSeveralGroups) {
  // Bytes of 0x80 and above must not be sign-extended into the neighbouring bits.
  std::vector<std::uint8_t> bytes;
  for (int round = 0; round < 4; ++round) {
    for (int value = 0; value < 256; ++value) bytes.push_back(static_cast<std::uint8_t>(value));
  }
  EXPECT_EQ(MD5::hashBinary(bytes), "b2ea9f7fcea831a4a63b213f41a8855b");
}

TEST(Md5Test, BitCountAboveThirtyTwoBits) {
  // 2^29 + 3 zero bytes: the bit count is 2^32 + 24, so its high word is 1. A 32-bit count
  // would lose it. The zeros come from an untouched anonymous mapping, which uses no memory.
  const std::size_t size = (std::size_t{1} << 29) + 3;
  void* zeros = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ASSERT_NE(zeros, MAP_FAILED);
  const std::string digest = MD5::hashBinary({static_cast<const std::uint8_t*>(zeros), size});
  munmap(zeros, size);
  EXPECT_EQ(digest, "f477dd2300ffb741b990c4eac208d915");
}

struct RotationCase {
  std::uint32_t x;
  int n;
  std::uint32_t left;
  std::uint32_t right;
};

TEST(IntUtilTest, RotatesByCountModulo32) {
  const RotationCase cases[] = {
      {0x12345678u, 0, 0x12345678u, 0x12345678u},  {0x12345678u, 32, 0x12345678u, 0x12345678u},
      {0x12345678u, 4, 0x23456781u, 0x81234567u},  {0x12345678u, 36, 0x23456781u, 0x81234567u},
      {0x80000001u, 1, 0x00000003u, 0xc0000000u},  {0x80000001u, 31, 0xc0000000u, 0x00000003u},
      {0xdeadbeefu, 16, 0xbeefdeadu, 0xbeefdeadu},
  };
  for (const RotationCase& c : cases) {
    const auto x = static_cast<std::int32_t>(c.x);
    EXPECT_EQ(static_cast<std::uint32_t>(IntUtil::rol(x, c.n)), c.left) << c.x << " rol " << c.n;
    EXPECT_EQ(IntUtil::ror(x, c.n), c.right) << c.x << " ror " << c.n;
  }
}

TEST(IntUtilTest, RolIsSignedAndRorUnsigned) {
  EXPECT_EQ(IntUtil::rol(0x40000000, 1), INT32_MIN);
  EXPECT_EQ(IntUtil::ror(1, 1), 0x80000000u);
}

TEST(IntUtilTest, ToHexGivesBytesInChosenOrder) {
  const struct {
    std::uint32_t n;
    bool bigEndian;
    std::string text;
  } cases[] = {
      {0x12345678u, false, "78563412"}, {0x12345678u, true, "12345678"},
      {0xfedcba98u, false, "98badcfe"}, {0xfedcba98u, true, "fedcba98"},
      {0x00000000u, false, "00000000"}, {0x0000000au, true, "0000000a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntUtil::toHex(static_cast<std::int32_t>(c.n), c.bigEndian), c.text) << c.n;
  }
  EXPECT_EQ(IntUtil::toHex(0x12345678), "78563412");  // bigEndian defaults to false
}

}  // namespace
