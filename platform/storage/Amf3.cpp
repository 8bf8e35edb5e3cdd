/*
 * Encodes and decodes one AMF3 value, a string or a vector of unsigned ints, to and from bytes.
 * Each value is a marker byte, then a U29 header whose low bit flags an inline value and whose
 * other bits hold the length, then the payload. writeU29 and readU29 carry that header. decode
 * checks every length against the bytes left before it copies or allocates, and reports how many
 * bytes the value took so that a caller can read the next value after it.
 */
#include "platform/storage/Amf3.h"

namespace platform::amf3 {
namespace {

uint32_t inlineLength(size_t n) {
  if (n > MAX_LENGTH) throw Amf3Error("value too long to encode");
  // A length of 5 gives (5 << 1) | 1 = 11; the MAX_LENGTH check keeps the shifted value below
  // 2^29, so writeU29 accepts it.
  return static_cast<uint32_t>(n << 1) | 1u;
}

// The header U29 of a string or vector: the low bit set for an inline value, clear for a
// reference into the tables of earlier values, of which a single value has none.
size_t readInlineLength(const uint8_t* data, size_t size, size_t& pos) {
  const uint32_t header = readU29(data, size, pos);
  if ((header & 1u) == 0) throw Amf3Error("reference without an earlier value");
  return header >> 1;
}

}  // namespace

void writeU29(uint32_t value, std::string& out) {
  if (value >= (1u << 29)) throw Amf3Error("integer out of U29 range");
  // Seven bits go in each byte, with the high bit set on every byte but the last; 300 becomes 0x82
  // 0x2C, because 2 << 7 | 44 = 300.
  if (value < 0x80) {
    out.push_back(static_cast<char>(value));
  } else if (value < 0x4000) {
    out.push_back(static_cast<char>(0x80 | (value >> 7)));
    out.push_back(static_cast<char>(value & 0x7F));
  } else if (value < 0x200000) {
    out.push_back(static_cast<char>(0x80 | (value >> 14)));
    out.push_back(static_cast<char>(0x80 | ((value >> 7) & 0x7F)));
    out.push_back(static_cast<char>(value & 0x7F));
  } else {
    // The fourth byte carries a full 8 bits, so 7 + 7 + 7 + 8 = 29 bits in all.
    out.push_back(static_cast<char>(0x80 | (value >> 22)));
    out.push_back(static_cast<char>(0x80 | ((value >> 15) & 0x7F)));
    out.push_back(static_cast<char>(0x80 | ((value >> 8) & 0x7F)));
    out.push_back(static_cast<char>(value & 0xFF));
  }
}

uint32_t readU29(const uint8_t* data, size_t size, size_t& pos) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    if (pos >= size) throw Amf3Error("integer cut short");
    const uint8_t b = data[pos++];
    // A fourth byte always ends the integer and keeps all 8 bits, matching the longest form that
    // writeU29 writes.
    if (i == 3) return (value << 8) | b;
    value = (value << 7) | (b & 0x7F);
    if ((b & 0x80) == 0) return value;
  }
  return value;  // not reached
}

void encode(const AmfValue& value, std::string& out) {
  if (const auto* s = std::get_if<std::string>(&value)) {
    out.push_back(static_cast<char>(STRING_MARKER));
    writeU29(inlineLength(s->size()), out);
    out += *s;
  } else if (const auto* v = std::get_if<std::vector<uint32_t>>(&value)) {
    out.push_back(static_cast<char>(VECTOR_UINT_MARKER));
    writeU29(inlineLength(v->size()), out);
    out.push_back(0);  // not a fixed-length vector
    out.reserve(out.size() + v->size() * 4);
    for (uint32_t e : *v) {
      // Each element is written big-endian, in four bytes.
      out.push_back(static_cast<char>(e >> 24));
      out.push_back(static_cast<char>(e >> 16));
      out.push_back(static_cast<char>(e >> 8));
      out.push_back(static_cast<char>(e));
    }
  } else {
    throw Amf3Error("cannot encode a value of this type");
  }
}

std::string encode(const AmfValue& value) {
  std::string out;
  encode(value, out);
  return out;
}

AmfValue decode(const uint8_t* data, size_t size, size_t* consumed) {
  if (size == 0) throw Amf3Error("no value");
  size_t pos = 1;
  const uint8_t marker = data[0];
  AmfValue result;
  if (marker == STRING_MARKER) {
    const size_t n = readInlineLength(data, size, pos);
    // After readU29, pos never passes size, so this subtraction cannot wrap.
    if (n > size - pos) throw Amf3Error("string longer than the input");
    result = std::string(reinterpret_cast<const char*>(data + pos), n);
    pos += n;
  } else if (marker == VECTOR_UINT_MARKER) {
    const size_t n = readInlineLength(data, size, pos);
    if (pos >= size) throw Amf3Error("vector cut short");
    const uint8_t fixed = data[pos++];
    if (fixed > 1) throw Amf3Error("bad fixed-length flag");
    // Dividing the remaining bytes instead of multiplying n keeps n * 4 from overflowing, and it
    // limits the vector's allocation to the size of the input.
    if (n > (size - pos) / 4) throw Amf3Error("vector longer than the input");
    std::vector<uint32_t> v(n);
    for (size_t i = 0; i < n; ++i, pos += 4) {
      v[i] = (uint32_t(data[pos]) << 24) | (uint32_t(data[pos + 1]) << 16) |
             (uint32_t(data[pos + 2]) << 8) | uint32_t(data[pos + 3]);
    }
    result = std::move(v);
  } else {
    result = AmfOther{marker};
    pos = size;
  }
  if (consumed) *consumed = pos;
  return result;
}

}  // namespace platform::amf3
