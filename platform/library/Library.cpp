/*
 * Loads the asset library: it gathers the symbol files, reads each into entries, checks them as a
 * whole, and only then defines them in Symbols. The directory overload reads the .json files under
 * symbols/ in sorted path order and passes their bytes to the in-memory overload, which does all
 * of the checking. The checks run in a fixed order: each symbol's fields, then duplicate names
 * across files, then every used name resolved to a symbol or a measured art file, then the cycle
 * check. Any failure throws LibraryError before a single symbol is defined.
 */
#include "platform/library/Library.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

#include "platform/display/Symbols.h"
#include "platform/library/LibraryLeaves.h"
#include "platform/library/LibraryReaders.h"
#include "platform/library/SvgExtent.h"
#include "platform/system/RegularFile.h"

namespace platform {

// The base message is built from file and symbol before the members take them by move; the base
// class is initialised first, so this order holds. With file "a.json", symbol "Hero" and problem
// "bad", the message is: Broken asset library file a.json, symbol "Hero": bad. An empty symbol
// leaves out the whole symbol part.
LibraryError::LibraryError(std::string file, std::string symbol, const std::string& problem)
    : std::runtime_error("Broken asset library file " + file +
                         (symbol.empty() ? std::string() : ", symbol \"" + symbol + "\"") + ": " +
                         problem),
      file_(std::move(file)),
      symbol_(std::move(symbol)) {}

namespace {

namespace fs = std::filesystem;
using namespace libraryfile;

// Library files are small; anything near this is damage, not art.
constexpr size_t kMaxLibraryFileBytes = size_t{16} << 20;

// Reads one file's top-level keys as symbols, in the file's own order because Json is an
// ordered_json. The symbol's "kind" picks the reader. Any Problem a reader throws becomes a
// LibraryError that names this file and the symbol.
std::vector<Entry> readEntries(const std::string& content, const std::string& shownPath) {
  Json doc;
  try {
    doc = Json::parse(content);
  } catch (const Json::parse_error& e) {
    const size_t at = std::min<size_t>(e.byte, content.size());
    const auto line = 1 + std::count(content.begin(), content.begin() + at, '\n');
    throw LibraryError(shownPath, "",
                       "not valid JSON near line " + std::to_string(line) + " (" + e.what() + ")");
  } catch (const Json::exception& e) {
    // Well-formed but beyond what the reader holds, such as a number too large for a double.
    throw LibraryError(shownPath, "", std::string("not valid JSON (") + e.what() + ")");
  }
  if (!doc.is_object()) {
    throw LibraryError(shownPath, "", "must hold an object that maps class names to symbols");
  }
  std::vector<Entry> entries;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    Entry entry;
    entry.file = shownPath;
    entry.name = it.key();
    try {
      // The name is checked before anything else is read. rfind at position 0 is a starts-with
      // test, and names with the art prefix are kept for files under art/.
      if (entry.name.empty()) fail("a symbol needs a name");
      if (entry.name.rfind(Symbols::kArtPrefix, 0) == 0)
        fail("names starting \"art:\" are art files");
      const Json& j = objectAt(*it, "");
      // A missing "kind" means a clip.
      const std::string kind = text(j, "kind", "clip", "");
      if (kind == "clip") {
        // Clips fill timeline and leaves fill maker; load later tells the two apart by whether
        // timeline is set.
        entry.timeline = readClip(j, entry);
      } else if (kind == "button") {
        entry.maker = readButton(j, entry);
      } else if (kind == "shape") {
        entry.maker = readShape(j);
      } else if (kind == "text") {
        entry.maker = readText(j);
      } else {
        fail("unknown kind \"" + kind + "\" (clip, button, shape or text)");
      }
    } catch (const Problem& p) {
      // entry.name is set before any reader runs, so the error names the symbol. For an empty name
      // the symbol part of the message is left out.
      throw LibraryError(shownPath, entry.name, p.text);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

// A symbol that contains itself, directly or through others, would be built for ever.
void checkNoSymbolContainsItself(const std::vector<Entry>& entries,
                                 const std::map<std::string, const Entry*>& byName) {
  // A symbol is Open while it is on the current walk path and Done once all its uses have been
  // explored. Reaching an Open symbol closes a cycle. If A uses B and B uses A, the walk marks A
  // Open, pushes B, and finds A Open, so the error is reported on B. Done symbols are never walked
  // again, so each symbol is explored once.
  enum class Mark { Open, Done };
  std::map<std::string, Mark> marks;
  // Iterative depth-first walk, so a long chain of symbols cannot exhaust the stack.
  for (const auto& start : entries) {
    if (marks.count(start.name)) continue;
    std::vector<std::pair<const Entry*, size_t>> path{{&start, 0}};
    marks[start.name] = Mark::Open;
    while (!path.empty()) {
      // entry and next are references into path, and emplace_back below may reallocate path. They
      // must not be used after a child is pushed. next is advanced before the push, so the walk
      // resumes at the following use when it comes back.
      auto& [entry, next] = path.back();
      if (next == entry->uses.size()) {
        marks[entry->name] = Mark::Done;
        path.pop_back();
        continue;
      }
      const auto& [where, sym] = entry->uses[next++];
      auto child = byName.find(sym);
      // load has already rejected unknown names, so a name missing from byName here can only be
      // art, which has no children.
      if (child == byName.end()) continue;  // art
      auto mark = marks.find(sym);
      if (mark == marks.end()) {
        marks[sym] = Mark::Open;
        path.emplace_back(child->second, 0);
      } else if (mark->second == Mark::Open) {
        throw LibraryError(entry->file, entry->name,
                           where + "\"" + sym + "\" contains itself through this child");
      }
    }
  }
}

}  // namespace

// std::filesystem is called with error codes, so a listing error does not throw here. Sorting
// gives a file order that does not depend on how the directory lists its files, and that order
// decides which of two duplicate definitions is reported.
Library::Contents Library::load(const std::string& directory) {
  const fs::path root(directory);
  const fs::path symbolsDir = root / "symbols";
  std::error_code ec;
  if (!fs::is_directory(symbolsDir, ec)) {
    throw LibraryError(symbolsDir.string(), "", "no such directory");
  }
  std::vector<fs::path> paths;
  for (const auto& e : fs::directory_iterator(symbolsDir, ec)) {
    if (e.path().extension() == ".json") paths.push_back(e.path());
  }
  std::sort(paths.begin(), paths.end());

  std::vector<SymbolFile> files;
  for (const auto& path : paths) {
    // The file is added before it is read so that its name is at hand for the error. The reference
    // is used only before the next emplace_back.
    SymbolFile& file = files.emplace_back(SymbolFile{path.string(), {}});
    std::string error;
    if (!readRegularFile(file.name, kMaxLibraryFileBytes, file.content, error)) {
      throw LibraryError(file.name, "", "cannot be read (" + error + ")");
    }
  }
  return load(directory, files);
}

Library::Contents Library::load(const std::string& directory,
                                const std::vector<SymbolFile>& files) {
  const fs::path root(directory);
  std::error_code ec;
  Contents contents;
  std::vector<Entry> entries;
  // byName holds pointers into entries, so entries must not grow once byName is filled; every push
  // happens in the loop below, before byName is built.
  std::map<std::string, const Entry*> byName;
  for (const auto& f : files) {
    contents.files.push_back(f.name);
    auto read = readEntries(f.content, f.name);
    for (auto& e : read) entries.push_back(std::move(e));
  }
  for (const auto& e : entries) {
    // The first definition wins. If "Hero" appears in a.json and then in b.json, the error is
    // raised on b.json, saying "already defined in a.json".
    auto [it, fresh] = byName.emplace(e.name, &e);
    if (!fresh) {
      throw LibraryError(e.file, e.name, "already defined in " + it->second->file);
    }
  }

  // Every symbol that a child or a button state names must exist; art files are found
  // and measured once each.
  std::map<std::string, std::shared_ptr<const ArtDef>> art;
  for (const auto& e : entries) {
    for (const auto& [where, sym] : e.uses) {
      // A name that is already a symbol or already measured art is skipped, so each art file is
      // read once. With the prefix "art:", the name "art:hero.svg" resolves to
      // directory/art/hero.svg.
      if (byName.count(sym) || art.count(sym)) continue;
      if (sym.rfind(Symbols::kArtPrefix, 0) == 0) {
        const fs::path file = root / "art" / sym.substr(Symbols::kArtPrefix.size());
        std::string problem;
        auto bounds = svgBounds(file.string(), problem);
        if (!bounds) {
          throw LibraryError(
              e.file, e.name,
              where + "art \"" + sym +
                  "\": " + (fs::exists(file, ec) ? problem : file.string() + " does not exist"));
        }
        // Every instance of this art shares one ArtDef through the shared_ptr.
        art.emplace(sym, std::make_shared<const ArtDef>(ArtDef{file.string(), *bounds}));
        continue;
      }
      throw LibraryError(e.file, e.name, where + "unknown child symbol \"" + sym + "\"");
    }
  }
  // This runs after resolution, so every use is by now either a symbol or art.
  checkNoSymbolContainsItself(entries, byName);

  for (const auto& e : entries) {
    if (e.timeline) {
      Symbols::defineTimeline(e.name, e.timeline);
      contents.timelines.push_back(e.name);
    } else {
      Symbols::defineMaker(e.name, e.maker);
      contents.leaves.push_back(e.name);
    }
  }
  // Art is defined after every file symbol, in the map's name order.
  for (const auto& [name, def] : art) {
    Symbols::defineMaker(name, makeArtMaker(def));
    contents.leaves.push_back(name);
  }
  return contents;
}

}  // namespace platform
