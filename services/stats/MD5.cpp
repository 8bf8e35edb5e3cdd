/*
 * Computes the MD5 digest of a string's bytes or a byte span as 32 lowercase hexadecimal digits.
 * Both entry points go through hashBinary. It feeds each whole 64-byte group of the input to
 * digestGroup as sixteen little-endian words, then has createBlocks pad the remaining bytes with
 * the end bit and the 64-bit bit length into one or two more groups. digestGroup runs four rounds
 * of sixteen steps through transform and adds the result into the four-word state carried from
 * group to group.
 */
#include "services/stats/MD5.h"

#include "services/stats/IntUtil.h"

namespace org::zel::utils::analitycs {

namespace {

// Message words are little-endian, the first byte in the lowest bits.
std::uint32_t loadWord(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

std::string MD5::hash(std::string_view text) {
  // The string's bytes are taken as they are, with no terminator.
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  return hashBinary({data, text.size()});
}

std::string MD5::hashBytes(std::span<const std::uint8_t> bytes) {
  return hashBinary(bytes);
}

std::string MD5::hashBinary(std::span<const std::uint8_t> bytes) {
  // The fixed starting state MD5 defines; each group's result is added into it.
  std::array<Word, 4> state = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};

  // Whole groups are read straight from the input, so a large input costs no copy.
  const std::size_t whole = bytes.size() / 64;
  // One word buffer serves every whole group and is overwritten before each digestGroup call.
  std::array<Word, 16> x;
  for (std::size_t group = 0; group < whole; ++group) {
    const std::uint8_t* p = bytes.data() + group * 64;
    for (std::size_t k = 0; k < 16; ++k) x[k] = loadWord(p + 4 * k);
    digestGroup(state, x.data());
  }

  // The size is widened to 64 bits before the multiplication, so the bit count cannot overflow
  // where size_t has 32 bits. A 100-byte input gives one whole group above and leaves 36 bytes for
  // createBlocks.
  const Blocks end = createBlocks(bytes.subspan(whole * 64), std::uint64_t{bytes.size()} * 8);
  for (std::size_t group = 0; group < end.groups; ++group) {
    digestGroup(state, end.words.data() + 16 * group);
  }

  std::string text;
  text.reserve(32);
  // toHex puts each word's lowest byte first, the byte order in which MD5 prints its digest.
  for (Word word : state) text += IntUtil::toHex(static_cast<std::int32_t>(word));
  return text;
}

// F and G in equivalent forms that take fewer steps: F picks y or z bit by bit with x, and the
// two halves of G have no bit in common, so they can be added, which starts the sum earlier.
MD5::Word MD5::f(Word x, Word y, Word z) {
  return ((y ^ z) & x) ^ z;
}
MD5::Word MD5::g(Word x, Word y, Word z) {
  return (x & z) + (y & ~z);
}
MD5::Word MD5::h(Word x, Word y, Word z) {
  return x ^ y ^ z;
}
MD5::Word MD5::i(Word x, Word y, Word z) {
  return y ^ (x | ~z);
}

// One MD5 step: the sum is rotated left by s and added to b, and the caller stores the result in
// the register it passed as a.
MD5::Word MD5::transform(Func func, Word a, Word b, Word c, Word d, Word x, int s, Word t) {
  const Word sum = a + func(b, c, d) + x + t;
  return b + static_cast<Word>(IntUtil::rol(static_cast<std::int32_t>(sum), s));
}

MD5::Word MD5::ff(Word a, Word b, Word c, Word d, Word x, int s, Word t) {
  return transform(f, a, b, c, d, x, s, t);
}
MD5::Word MD5::gg(Word a, Word b, Word c, Word d, Word x, int s, Word t) {
  return transform(g, a, b, c, d, x, s, t);
}
MD5::Word MD5::hh(Word a, Word b, Word c, Word d, Word x, int s, Word t) {
  return transform(h, a, b, c, d, x, s, t);
}
MD5::Word MD5::ii(Word a, Word b, Word c, Word d, Word x, int s, Word t) {
  return transform(i, a, b, c, d, x, s, t);
}

MD5::Blocks MD5::createBlocks(std::span<const std::uint8_t> rest, std::uint64_t bitLength) {
  Blocks blocks;
  const std::size_t len = rest.size() * 8;  // below 512: rest holds less than one group
  for (std::size_t bit = 0; bit < len; bit += 8) {
    // Bytes are packed four to a word, lowest first, matching loadWord.
    blocks.words[bit >> 5] |= Word{rest[bit / 8]} << (bit % 32);
  }
  // The end bit goes straight after the last byte: with 3 bytes left, 0x80 lands in the top byte
  // of word 0.
  blocks.words[len >> 5] |= Word{0x80} << (len % 32);
  // The bit count is 64 bits wide, as RFC 1321 has it, so inputs of any size digest correctly.
  const std::size_t at = (((len + 64) >> 9) << 4) + 14;
  blocks.words[at] = static_cast<Word>(bitLength);
  blocks.words[at + 1] = static_cast<Word>(bitLength >> 32);
  blocks.groups = at / 16 + 1;
  return blocks;
}

void MD5::digestGroup(std::array<Word, 4>& state, const Word* x) {
  Word a = state[0];
  Word b = state[1];
  Word c = state[2];
  Word d = state[3];

  // Round one takes the message words in order; the registers rotate so that the steps update a,
  // d, c and b in turn.
  a = ff(a, b, c, d, x[0], 7, 0xd76aa478u);
  d = ff(d, a, b, c, x[1], 12, 0xe8c7b756u);
  c = ff(c, d, a, b, x[2], 17, 0x242070dbu);
  b = ff(b, c, d, a, x[3], 22, 0xc1bdceeeu);
  a = ff(a, b, c, d, x[4], 7, 0xf57c0fafu);
  d = ff(d, a, b, c, x[5], 12, 0x4787c62au);
  c = ff(c, d, a, b, x[6], 17, 0xa8304613u);
  b = ff(b, c, d, a, x[7], 22, 0xfd469501u);
  a = ff(a, b, c, d, x[8], 7, 0x698098d8u);
  d = ff(d, a, b, c, x[9], 12, 0x8b44f7afu);
  c = ff(c, d, a, b, x[10], 17, 0xffff5bb1u);
  b = ff(b, c, d, a, x[11], 22, 0x895cd7beu);
  a = ff(a, b, c, d, x[12], 7, 0x6b901122u);
  d = ff(d, a, b, c, x[13], 12, 0xfd987193u);
  c = ff(c, d, a, b, x[14], 17, 0xa679438eu);
  b = ff(b, c, d, a, x[15], 22, 0x49b40821u);

  // Round two starts at word 1 and steps by 5 modulo 16: 1, 6, 11, 0 and so on.
  a = gg(a, b, c, d, x[1], 5, 0xf61e2562u);
  d = gg(d, a, b, c, x[6], 9, 0xc040b340u);
  c = gg(c, d, a, b, x[11], 14, 0x265e5a51u);
  b = gg(b, c, d, a, x[0], 20, 0xe9b6c7aau);
  a = gg(a, b, c, d, x[5], 5, 0xd62f105du);
  d = gg(d, a, b, c, x[10], 9, 0x02441453u);
  c = gg(c, d, a, b, x[15], 14, 0xd8a1e681u);
  b = gg(b, c, d, a, x[4], 20, 0xe7d3fbc8u);
  a = gg(a, b, c, d, x[9], 5, 0x21e1cde6u);
  d = gg(d, a, b, c, x[14], 9, 0xc33707d6u);
  c = gg(c, d, a, b, x[3], 14, 0xf4d50d87u);
  b = gg(b, c, d, a, x[8], 20, 0x455a14edu);
  a = gg(a, b, c, d, x[13], 5, 0xa9e3e905u);
  d = gg(d, a, b, c, x[2], 9, 0xfcefa3f8u);
  c = gg(c, d, a, b, x[7], 14, 0x676f02d9u);
  b = gg(b, c, d, a, x[12], 20, 0x8d2a4c8au);

  // Round three starts at word 5 and steps by 3: 5, 8, 11, 14, 1 and so on.
  a = hh(a, b, c, d, x[5], 4, 0xfffa3942u);
  d = hh(d, a, b, c, x[8], 11, 0x8771f681u);
  c = hh(c, d, a, b, x[11], 16, 0x6d9d6122u);
  b = hh(b, c, d, a, x[14], 23, 0xfde5380cu);
  a = hh(a, b, c, d, x[1], 4, 0xa4beea44u);
  d = hh(d, a, b, c, x[4], 11, 0x4bdecfa9u);
  c = hh(c, d, a, b, x[7], 16, 0xf6bb4b60u);
  b = hh(b, c, d, a, x[10], 23, 0xbebfbc70u);
  a = hh(a, b, c, d, x[13], 4, 0x289b7ec6u);
  d = hh(d, a, b, c, x[0], 11, 0xeaa127fau);
  c = hh(c, d, a, b, x[3], 16, 0xd4ef3085u);
  b = hh(b, c, d, a, x[6], 23, 0x04881d05u);
  a = hh(a, b, c, d, x[9], 4, 0xd9d4d039u);
  d = hh(d, a, b, c, x[12], 11, 0xe6db99e5u);
  c = hh(c, d, a, b, x[15], 16, 0x1fa27cf8u);
  b = hh(b, c, d, a, x[2], 23, 0xc4ac5665u);

  // Round four starts at word 0 and steps by 7: 0, 7, 14, 5 and so on.
  a = ii(a, b, c, d, x[0], 6, 0xf4292244u);
  d = ii(d, a, b, c, x[7], 10, 0x432aff97u);
  c = ii(c, d, a, b, x[14], 15, 0xab9423a7u);
  b = ii(b, c, d, a, x[5], 21, 0xfc93a039u);
  a = ii(a, b, c, d, x[12], 6, 0x655b59c3u);
  d = ii(d, a, b, c, x[3], 10, 0x8f0ccc92u);
  c = ii(c, d, a, b, x[10], 15, 0xffeff47du);
  b = ii(b, c, d, a, x[1], 21, 0x85845dd1u);
  a = ii(a, b, c, d, x[8], 6, 0x6fa87e4fu);
  d = ii(d, a, b, c, x[15], 10, 0xfe2ce6e0u);
  c = ii(c, d, a, b, x[6], 15, 0xa3014314u);
  b = ii(b, c, d, a, x[13], 21, 0x4e0811a1u);
  a = ii(a, b, c, d, x[4], 6, 0xf7537e82u);
  d = ii(d, a, b, c, x[11], 10, 0xbd3af235u);
  c = ii(c, d, a, b, x[2], 15, 0x2ad7d2bbu);
  b = ii(b, c, d, a, x[9], 21, 0xeb86d391u);

  // Adding the result to the starting state chains the groups: the next group starts from this
  // sum.
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

}  // namespace org::zel::utils::analitycs
