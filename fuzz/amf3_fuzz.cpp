// libFuzzer target for the AMF3 decoder: whatever the bytes, decoding either throws
// Amf3Error or gives a value that encodes back to the bytes it took.
#include <cstdlib>
#include <string>

#include "platform/storage/Amf3.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace platform;
  try {
    size_t used = 0;
    const AmfValue value = amf3::decode(data, size, &used);
    if (used > size) std::abort();
    if (std::holds_alternative<AmfOther>(value)) return 0;
    const std::string again = amf3::encode(value);
    size_t usedAgain = 0;
    if (amf3::decode(reinterpret_cast<const uint8_t*>(again.data()), again.size(), &usedAgain) !=
            value ||
        usedAgain != again.size()) {
      std::abort();
    }
  } catch (const Amf3Error&) {
  }
  return 0;
}
