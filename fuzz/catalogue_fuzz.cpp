// libFuzzer target for the shelf's catalogue reply: whatever the server sends, reading it
// either refuses it or gives a catalogue that, written out as JSON again, reads back the
// same.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "services/shelf/Catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace org::tuv::utils::morebtn;
  const std::string body(reinterpret_cast<const char*>(data), size);
  std::string why;
  const auto catalogue = parseCatalogue(body, &why);
  if (!catalogue) {
    if (why.empty()) std::abort();
    return 0;
  }
  nlohmann::json again = {{"campaignName", catalogue->campaignName},
                          {"apps", nlohmann::json::array()}};
  for (const auto& e : catalogue->apps) {
    again["apps"].push_back({{"appName", e.appName},
                             {"image", e.image},
                             {"displayName", e.displayName},
                             {"link", e.link}});
  }
  if (parseCatalogue(again.dump()) != catalogue) std::abort();
  return 0;
}
