#pragma once

#include <optional>
#include <string>
#include <vector>

namespace org::tuv::utils::morebtn {

// One advertised application, as the catalogue reply gives it.
struct CatalogueEntry {
  std::string appName;      // its name for the statistics
  std::string image;        // address of the tile's picture
  std::string displayName;  // shown on the tile's plate
  std::string link;         // opened when the tile is tapped

  bool operator==(const CatalogueEntry&) const = default;
};

// The publisher's catalogue: the shelf's heading and the applications in shelf order.
struct Catalogue {
  std::string campaignName;
  std::vector<CatalogueEntry> apps;

  bool operator==(const Catalogue&) const = default;
};

// Reads a catalogue reply: a JSON object with the text "campaignName" and the array "apps"
// of objects, each with the texts "appName", "image", "displayName" and "link". Anything
// else (not JSON, another shape, a key missing or not a text) gives nothing, and `why`
// says what was wrong. Addresses are taken as they are; their use checks them.
std::optional<Catalogue> parseCatalogue(const std::string& body, std::string* why = nullptr);

}  // namespace org::tuv::utils::morebtn
