// libFuzzer target for the language file: whatever the bytes, parsing either throws
// XMLSyntaxError or gives a tree whose texts can be read by any path, as the screens do.
#include <cstdint>
#include <string>

#include "platform/xml/XML.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using platform::XML;
  try {
    const XML root = XML::parse(std::string(reinterpret_cast<const char*>(data), size));
    // The names the game reads, and one from the input itself.
    const std::string own = root.empty() ? std::string() : root.name();
    for (const char* group : {"main", "count", "battle", own.c_str()}) {
      for (const char* key : {"CountAnimals", "Question", "one", own.c_str()}) {
        (void)root.child(group).child(key).text();
      }
      (void)root[group].text();
    }
    (void)root.text();
  } catch (const platform::XMLSyntaxError&) {
  }
  return 0;
}
