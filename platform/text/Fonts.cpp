/*
 * Maps the game's face and font-class names to a family and weight. The first call to
 * registerShipped runs load: it adds the application's fonts directory to fontconfig's current
 * configuration, reads fonts.tsv rows keyed by lower-cased name, then adds the built-in names.
 * call_once makes other threads wait until loading ends, and resolve calls registerShipped before
 * every lookup, so it never reads a partly filled map. Lookups ignore case, and an unknown name
 * gets the fallback family at normal weight.
 */
#include "platform/text/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <vector>

#include "platform/system/Settings.h"

namespace platform {

namespace {

std::string lower(std::string s) {
  // The cast to unsigned char keeps tolower defined for bytes above 127.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

struct Registry {
  std::once_flag once;
  std::map<std::string, Fonts::Face> faces;  // by lower-case name
};

Registry& registry() {
  static Registry r;
  return r;
}

// The face name of the game's Gill Sans texts has no font class of its own: it is the
// regular weight of the Gill font classes. Names still unknown after the list fall back
// to DejaVu Sans, which stands in until the shipped fonts are there.
void addBuiltInNames(std::map<std::string, Fonts::Face>& faces) {
  // The alias takes the family of the table's regular row, if the table has one; emplace leaves a
  // row the table already gave for the alias untouched.
  if (auto it = faces.find("gillsansregular"); it != faces.end()) {
    faces.emplace("gillsansc", Fonts::Face{it->second.family, false});
  }
  const std::string& f = Fonts::fallbackFamily();
  const std::pair<const char*, bool> names[] = {{"GillSansC", false},
                                                {"GillSansRegular", false},
                                                {"GillBold", true},
                                                {"BlissPro", false},
                                                {"Corbel", false}};
  // emplace adds only names still missing, so table rows always win over these fallback entries.
  for (const auto& [name, bold] : names) faces.emplace(lower(name), Fonts::Face{f, bold});
}

void load(Registry& r) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(Settings::applicationDirectory()) / "fonts";
  std::error_code ec;
  // The error_code overload keeps a missing or unreadable directory from throwing.
  if (fs::is_directory(dir, ec)) {
    FcConfigAppFontAddDir(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(dir.c_str()));
  }
  std::ifstream in(dir / "fonts.tsv");
  std::string line;
  // If fonts.tsv is absent, the stream is false and only the built-in names are registered.
  while (in && std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cols;
    std::stringstream ss(line);
    for (std::string col; std::getline(ss, col, '\t');) cols.push_back(col);
    // This skips rows with fewer than two columns or no family, and header rows whose first column
    // is "name" or "face".
    if (cols.size() < 2 || cols[1].empty() || lower(cols[0]) == "name" ||
        lower(cols[0]) == "face") {
      continue;
    }
    // Any style containing "bold" counts, in any case: "SemiBold" and "Bold Italic" are both bold.
    const bool bold = cols.size() > 2 && lower(cols[2]).find("bold") != std::string::npos;
    // A later row with the same name replaces an earlier one.
    r.faces[lower(cols[0])] = Fonts::Face{cols[1], bold};
  }
  addBuiltInNames(r.faces);
}

}  // namespace

const std::string& Fonts::fallbackFamily() {
  static const std::string family = "DejaVu Sans";
  return family;
}

void Fonts::registerShipped() {
  Registry& r = registry();
  std::call_once(r.once, [&r] { load(r); });
}

Fonts::Face Fonts::resolve(const std::string& name) {
  registerShipped();
  const auto& faces = registry().faces;
  if (auto it = faces.find(lower(name)); it != faces.end()) return it->second;
  return Face{fallbackFamily(), false};
}

}  // namespace platform
