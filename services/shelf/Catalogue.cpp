/*
 * Parses the shelf's catalogue reply without exceptions: each fault returns nothing and, when
 * asked, a reason naming the first bad key or entry. Entries keep the array's order, and one bad
 * entry refuses the whole catalogue.
 */
#include "services/shelf/Catalogue.h"

#include <nlohmann/json.hpp>

namespace org::tuv::utils::morebtn {

namespace {

std::optional<Catalogue> refuse(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return std::nullopt;
}

// Null both for a missing key and for a value of another type, so callers report the two alike.
const std::string* textAt(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return nullptr;
  // Points into the json, so callers copy the text before the json goes out of scope.
  return it->get_ptr<const std::string*>();
}

}  // namespace

std::optional<Catalogue> parseCatalogue(const std::string& body, std::string* why) {
  // With exceptions off, text that is not JSON gives a discarded value instead of a throw.
  const auto json = nlohmann::json::parse(body, nullptr, false);
  if (json.is_discarded()) return refuse(why, "not JSON");
  if (!json.is_object()) return refuse(why, "not an object");
  Catalogue catalogue;
  const std::string* campaign = textAt(json, "campaignName");
  if (!campaign) return refuse(why, "no campaignName text");
  catalogue.campaignName = *campaign;
  auto apps = json.find("apps");
  if (apps == json.end() || !apps->is_array()) return refuse(why, "no apps array");
  for (size_t i = 0; i < apps->size(); ++i) {
    const auto& entry = (*apps)[i];
    // For the third entry a reason reads like apps[2] has no link text.
    const std::string where = "apps[" + std::to_string(i) + "]";
    if (!entry.is_object()) return refuse(why, where + " is not an object");
    CatalogueEntry e;
    const std::pair<const char*, std::string*> keys[] = {{"appName", &e.appName},
                                                         {"image", &e.image},
                                                         {"displayName", &e.displayName},
                                                         {"link", &e.link}};
    for (const auto& [key, field] : keys) {
      const std::string* value = textAt(entry, key);
      if (!value) return refuse(why, where + " has no " + key + " text");
      *field = *value;
    }
    catalogue.apps.push_back(std::move(e));
  }
  return catalogue;
}

}  // namespace org::tuv::utils::morebtn
