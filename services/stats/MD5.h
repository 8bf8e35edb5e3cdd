#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace org::zel::utils::analitycs {

// The MD5 message digest of RFC 1321, as 32 lowercase hexadecimal digits.
// Each call digests its whole input at once; nothing is kept between calls.
class MD5 {
 public:
  // Digest of the text's bytes; our strings hold UTF-8, so this is the digest of its UTF-8 form.
  static std::string hash(std::string_view text);
  static std::string hashBytes(std::span<const std::uint8_t> bytes);
  // Digest of every byte of the array, from the first to the last.
  static std::string hashBinary(std::span<const std::uint8_t> bytes);

 private:
  using Word = std::uint32_t;
  using Func = Word (*)(Word, Word, Word);

  // The end of the message as RFC 1321 extends it: one or two groups of 16 words.
  struct Blocks {
    std::array<Word, 32> words{};
    std::size_t groups = 0;
  };

  static Word f(Word x, Word y, Word z);
  static Word g(Word x, Word y, Word z);
  static Word h(Word x, Word y, Word z);
  static Word i(Word x, Word y, Word z);
  static Word transform(Func func, Word a, Word b, Word c, Word d, Word x, int s, Word t);
  static Word ff(Word a, Word b, Word c, Word d, Word x, int s, Word t);
  static Word gg(Word a, Word b, Word c, Word d, Word x, int s, Word t);
  static Word hh(Word a, Word b, Word c, Word d, Word x, int s, Word t);
  static Word ii(Word a, Word b, Word c, Word d, Word x, int s, Word t);
  // rest: the bytes after the last whole group of 64; bitLength: the bit count of the message.
  static Blocks createBlocks(std::span<const std::uint8_t> rest, std::uint64_t bitLength);
  // The 64 steps over one group of 16 words, added into the state.
  static void digestGroup(std::array<Word, 4>& state, const Word* x);
};

}  // namespace org::zel::utils::analitycs
