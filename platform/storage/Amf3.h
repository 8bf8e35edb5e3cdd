#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/system/Error.h"

namespace platform {

// A value of a type the game never stores: only its marker is known.
struct AmfOther {
  uint8_t marker = 0;
  bool operator==(const AmfOther&) const = default;
};

// One value in the runtime's object encoding (AMF3), as far as the game uses it: a string
// or a vector of unsigned ints. Anything else reads as AmfOther.
using AmfValue = std::variant<std::string, std::vector<uint32_t>, AmfOther>;

// Malformed AMF3: cut short, a length past the end, a reference with nothing to refer to.
class Amf3Error : public Error {
 public:
  explicit Amf3Error(const std::string& message) : Error(2006, "AMF3: " + message) {}
};

namespace amf3 {

inline constexpr uint8_t STRING_MARKER = 0x06;
inline constexpr uint8_t VECTOR_UINT_MARKER = 0x0E;
// A U29 holds 29 bits; a length takes 28 of them beside the inline flag.
inline constexpr uint32_t MAX_LENGTH = (1u << 28) - 1;

// Appends the encoding of one string or vector; throws Amf3Error for AmfOther or a
// length that a U29 cannot hold.
void encode(const AmfValue& value, std::string& out);
std::string encode(const AmfValue& value);

// Decodes one value from the start of the bytes and says how many it took. An unknown
// marker gives AmfOther and takes the whole input, since its length cannot be known.
// Throws Amf3Error for malformed input, before allocating more than the input's size.
AmfValue decode(const uint8_t* data, size_t size, size_t* consumed = nullptr);

// The variable-length integer of AMF3 (values below 2^29), most significant group first.
void writeU29(uint32_t value, std::string& out);
uint32_t readU29(const uint8_t* data, size_t size, size_t& pos);

}  // namespace amf3
}  // namespace platform
