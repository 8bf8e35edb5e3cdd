#include "platform/library/Library.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Symbols.h"
#include "platform/library/LibraryLeaves.h"
#include "platform/library/SvgExtent.h"
#include "platform/system/RegularFile.h"

namespace platform {

LibraryError::LibraryError(std::string file, std::string symbol, const std::string& problem)
    : std::runtime_error("Broken asset library file " + file +
                         (symbol.empty() ? std::string() : ", symbol \"" + symbol + "\"") + ": " +
                         problem),
      file_(std::move(file)),
      symbol_(std::move(symbol)) {}

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

const std::string kArtPrefix = "art:";

// A problem inside one symbol; the loader adds the file and the symbol.
struct Problem {
  std::string text;
};

[[noreturn]] void fail(const std::string& text) {
  throw Problem{text};
}

void allowOnly(const Json& obj, std::initializer_list<const char*> keys, const std::string& where) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; })) {
      fail(where + "unknown field \"" + it.key() + "\"");
    }
  }
}

const Json& objectAt(const Json& j, const std::string& where) {
  if (!j.is_object()) fail(where + "expected an object");
  return j;
}

double number(const Json& obj, const char* key, double fallback, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_number()) fail(where + "\"" + key + "\" must be a number");
  return it->get<double>();
}

int integer(const Json& obj, const char* key, int fallback, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_number_integer()) fail(where + "\"" + key + "\" must be a whole number");
  return it->get<int>();
}

bool boolean(const Json& obj, const char* key, bool fallback, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_boolean()) fail(where + "\"" + key + "\" must be true or false");
  return it->get<bool>();
}

std::string text(const Json& obj, const char* key, const std::string& fallback,
                 const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_string()) fail(where + "\"" + key + "\" must be a string");
  return it->get<std::string>();
}

std::string requiredText(const Json& obj, const char* key, const std::string& where) {
  if (!obj.contains(key)) fail(where + "missing \"" + key + "\"");
  return text(obj, key, "", where);
}

// "#rrggbb" as 0xRRGGBB.
uint32_t color(const Json& obj, const char* key, uint32_t fallback, const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  const std::string s = it->is_string() ? it->get<std::string>() : std::string();
  if (s.size() != 7 || s[0] != '#' ||
      s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
    fail(where + "\"" + key + "\" must be a colour \"#rrggbb\"");
  }
  return static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
}

std::vector<double> numbers(const Json& obj, const char* key, size_t count,
                            const std::string& where) {
  auto it = obj.find(key);
  if (it == obj.end() || !it->is_array() || it->size() != count ||
      !std::all_of(it->begin(), it->end(), [](const Json& v) { return v.is_number(); })) {
    fail(where + "\"" + key + "\" must be a list of " + std::to_string(count) + " numbers");
  }
  std::vector<double> out;
  for (const auto& v : *it) out.push_back(v.get<double>());
  return out;
}

// Fields of a placement given in obj change base; the others keep base's values.
Placement placement(const Json& obj, Placement base, const std::string& where) {
  const double scale = number(obj, "scale", std::nan(""), where);
  if (!std::isnan(scale)) base.scaleX = base.scaleY = scale;
  base.x = number(obj, "x", base.x, where);
  base.y = number(obj, "y", base.y, where);
  base.scaleX = number(obj, "scaleX", base.scaleX, where);
  base.scaleY = number(obj, "scaleY", base.scaleY, where);
  base.rotation = number(obj, "rotation", base.rotation, where);
  base.alpha = number(obj, "alpha", base.alpha, where);
  return base;
}

// A symbol as read from its file, before anything is defined.
struct Entry {
  std::string file;
  std::string name;
  std::shared_ptr<TimelineDef> timeline;                  // clips
  Symbols::Maker maker;                                   // leaves
  std::vector<std::pair<std::string, std::string>> uses;  // (where, symbol) it creates
};

Span readSpan(const Json& j, int totalFrames, bool wholeLayer, const std::string& where,
              Entry& entry) {
  objectAt(j, where);
  allowOnly(j,
            {"symbol", "name", "frames", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha",
             "keys", "tween"},
            where);
  Span span;
  span.symbol = requiredText(j, "symbol", where);
  span.name = text(j, "name", "", where);
  if (j.contains("frames")) {
    const auto f = numbers(j, "frames", 2, where);
    span.first = static_cast<int>(f[0]);
    span.last = static_cast<int>(f[1]);
  } else if (wholeLayer) {
    span.first = 1;
    span.last = totalFrames;
  } else {
    fail(where + "missing \"frames\"");
  }
  if (span.first < 1 || span.last < span.first || span.last > totalFrames) {
    fail(where + "frames " + std::to_string(span.first) + " to " + std::to_string(span.last) +
         " lie outside the symbol's " + std::to_string(totalFrames) + " frames");
  }
  const bool tweenAll = boolean(j, "tween", false, where);
  Placement start = placement(j, {}, where);
  if (auto keys = j.find("keys"); keys != j.end()) {
    if (!keys->is_array() || keys->empty()) fail(where + "\"keys\" must be a list of keyframes");
    Placement prev = start;
    for (size_t k = 0; k < keys->size(); ++k) {
      const std::string kw = where + "key " + std::to_string(k + 1) + ": ";
      const Json& kj = objectAt((*keys)[k], kw);
      allowOnly(kj, {"frame", "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha", "tween"},
                kw);
      Keyframe key;
      key.frame = integer(kj, "frame", 0, kw);
      if (k == 0 && key.frame != span.first) {
        fail(kw + "the first keyframe must be on the span's first frame " +
             std::to_string(span.first));
      }
      if (key.frame < span.first || key.frame > span.last) {
        fail(kw + "frame " + std::to_string(key.frame) + " lies outside the span");
      }
      if (k > 0 && key.frame <= span.keys.back().frame) fail(kw + "keyframes must be in order");
      key.placement = prev = placement(kj, prev, kw);
      key.tweenToNext = boolean(kj, "tween", tweenAll, kw);
      span.keys.push_back(key);
    }
  } else {
    span.keys.push_back({span.first, start, false});
  }
  entry.uses.emplace_back(where, span.symbol);
  return span;
}

std::shared_ptr<TimelineDef> readClip(const Json& j, Entry& entry) {
  allowOnly(j, {"kind", "frames", "labels", "layers"}, "");
  auto def = std::make_shared<TimelineDef>();
  def->symbol = entry.name;
  def->totalFrames = integer(j, "frames", 1, "");
  if (def->totalFrames < 1) fail("\"frames\" must be 1 or more");
  if (auto labels = j.find("labels"); labels != j.end()) {
    if (!labels->is_object()) fail("\"labels\" must map label names to frames");
    std::set<int> used;
    for (auto it = labels->begin(); it != labels->end(); ++it) {
      if (!it->is_number_integer()) fail("label \"" + it.key() + "\" must be a frame number");
      const int f = it->get<int>();
      if (f < 1 || f > def->totalFrames) {
        fail("label \"" + it.key() + "\" is on frame " + std::to_string(f) + " of " +
             std::to_string(def->totalFrames));
      }
      if (!used.insert(f).second) fail("two labels on frame " + std::to_string(f));
      def->labels.push_back({it.key(), f});
    }
  }
  if (auto layers = j.find("layers"); layers != j.end()) {
    if (!layers->is_array()) fail("\"layers\" must be a list");
    for (size_t l = 0; l < layers->size(); ++l) {
      const std::string lw = "layer " + std::to_string(l + 1) + ": ";
      const Json& lj = objectAt((*layers)[l], lw);
      Layer layer;
      if (auto spans = lj.find("spans"); spans != lj.end()) {
        allowOnly(lj, {"spans"}, lw);
        if (!spans->is_array()) fail(lw + "\"spans\" must be a list");
        for (size_t s = 0; s < spans->size(); ++s) {
          const std::string sw = lw + "span " + std::to_string(s + 1) + ": ";
          Span span = readSpan((*spans)[s], def->totalFrames, false, sw, entry);
          for (const auto& other : layer.spans) {
            if (span.first <= other.last && other.first <= span.last) {
              fail(sw + "overlaps another span of the layer");
            }
          }
          layer.spans.push_back(std::move(span));
        }
      } else {
        layer.spans.push_back(readSpan(lj, def->totalFrames, true, lw, entry));
      }
      def->layers.push_back(std::move(layer));
    }
  }
  // An instance name is unique among the children of one frame.
  std::vector<const Span*> named;
  for (const auto& layer : def->layers) {
    for (const auto& s : layer.spans) {
      if (s.name.empty()) continue;
      for (const Span* o : named) {
        if (o->name == s.name && s.first <= o->last && o->first <= s.last) {
          fail("two children named \"" + s.name + "\" on one frame");
        }
      }
      named.push_back(&s);
    }
  }
  return def;
}

Symbols::Maker readButton(const Json& j, Entry& entry) {
  allowOnly(j, {"kind", "up", "over", "down", "hit"}, "");
  const std::string up = requiredText(j, "up", "");
  const std::string over = text(j, "over", up, "");
  const std::string down = text(j, "down", up, "");
  const std::string hit = text(j, "hit", up, "");
  for (const auto& [state, sym] :
       {std::pair{"up", up}, {"over", over}, {"down", down}, {"hit", hit}}) {
    entry.uses.emplace_back(std::string(state) + " state: ", sym);
  }
  return [up, over, down, hit] {
    return std::make_shared<SimpleButton>(Symbols::create(up), Symbols::create(over),
                                          Symbols::create(down), Symbols::create(hit));
  };
}

Symbols::Maker readShape(const Json& j) {
  allowOnly(j, {"kind", "items"}, "");
  auto items = j.find("items");
  if (items == j.end() || !items->is_array()) fail("\"items\" must be a list of shapes");
  // The drawing is recorded once and replayed into each new shape.
  auto proto = std::make_shared<Graphics>();
  for (size_t i = 0; i < items->size(); ++i) {
    const std::string w = "item " + std::to_string(i + 1) + ": ";
    const Json& it = objectAt((*items)[i], w);
    allowOnly(it, {"rect", "circle", "fill", "alpha", "line", "lineColor"}, w);
    if (it.contains("line")) {
      proto->lineStyle(number(it, "line", 1, w), color(it, "lineColor", 0, w));
    } else {
      proto->lineStyle();
    }
    proto->beginFill(color(it, "fill", 0, w), number(it, "alpha", 1, w));
    if (it.contains("rect")) {
      auto r = numbers(it, "rect", 4, w);
      proto->drawRect(r[0], r[1], r[2], r[3]);
    } else if (it.contains("circle")) {
      auto c = numbers(it, "circle", 3, w);
      proto->drawCircle(c[0], c[1], c[2]);
    } else {
      fail(w + "needs \"rect\" or \"circle\"");
    }
    proto->endFill();
  }
  return [proto] {
    auto shape = std::make_shared<Shape>();
    shape->graphics() = *proto;
    return shape;
  };
}

Symbols::Maker readText(const Json& j) {
  allowOnly(
      j,
      {"kind", "font", "size", "color", "bold", "align", "width", "height", "text", "selectable"},
      "");
  TextSpec spec;
  spec.font = requiredText(j, "font", "");
  spec.size = number(j, "size", 12, "");
  spec.color = color(j, "color", 0, "");
  spec.bold = boolean(j, "bold", false, "");
  spec.align = text(j, "align", "left", "");
  if (spec.align != "left" && spec.align != "center" && spec.align != "right") {
    fail("\"align\" must be left, center or right");
  }
  spec.width = number(j, "width", 100, "");
  spec.height = number(j, "height", 20, "");
  spec.text = text(j, "text", "", "");
  spec.selectable = boolean(j, "selectable", true, "");
  if (spec.size <= 0 || spec.width <= 0 || spec.height <= 0) fail("sizes must be positive");
  return makeTextMaker(std::move(spec));
}

// Library files are small; anything near this is damage, not art.
constexpr size_t kMaxLibraryFileBytes = size_t{16} << 20;

std::vector<Entry> readFile(const fs::path& path, const std::string& shownPath) {
  std::string content, error;
  if (!readRegularFile(path.string(), kMaxLibraryFileBytes, content, error)) {
    throw LibraryError(shownPath, "", "cannot be read (" + error + ")");
  }
  Json doc;
  try {
    doc = Json::parse(content);
  } catch (const Json::parse_error& e) {
    const size_t at = std::min<size_t>(e.byte, content.size());
    const auto line = 1 + std::count(content.begin(), content.begin() + at, '\n');
    throw LibraryError(shownPath, "",
                       "not valid JSON near line " + std::to_string(line) + " (" + e.what() + ")");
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
      if (entry.name.empty()) fail("a symbol needs a name");
      if (entry.name.rfind(kArtPrefix, 0) == 0) fail("names starting \"art:\" are art files");
      const Json& j = objectAt(*it, "");
      const std::string kind = text(j, "kind", "clip", "");
      if (kind == "clip") {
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
      throw LibraryError(shownPath, entry.name, p.text);
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

// A symbol that contains itself, directly or through others, would be built for ever.
void checkNoSymbolContainsItself(const std::vector<Entry>& entries,
                                 const std::map<std::string, const Entry*>& byName) {
  enum class Mark { Open, Done };
  std::map<std::string, Mark> marks;
  // Iterative depth-first walk, so a long chain of symbols cannot exhaust the stack.
  for (const auto& start : entries) {
    if (marks.count(start.name)) continue;
    std::vector<std::pair<const Entry*, size_t>> path{{&start, 0}};
    marks[start.name] = Mark::Open;
    while (!path.empty()) {
      auto& [entry, next] = path.back();
      if (next == entry->uses.size()) {
        marks[entry->name] = Mark::Done;
        path.pop_back();
        continue;
      }
      const auto& [where, sym] = entry->uses[next++];
      auto child = byName.find(sym);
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

Library::Contents Library::load(const std::string& directory) {
  const fs::path root(directory);
  const fs::path symbolsDir = root / "symbols";
  std::error_code ec;
  if (!fs::is_directory(symbolsDir, ec)) {
    throw LibraryError(symbolsDir.string(), "", "no such directory");
  }
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(symbolsDir, ec)) {
    if (e.path().extension() == ".json") files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());

  Contents contents;
  std::vector<Entry> entries;
  std::map<std::string, const Entry*> byName;
  for (const auto& f : files) {
    const std::string shown = f.string();
    contents.files.push_back(shown);
    auto read = readFile(f, shown);
    for (auto& e : read) entries.push_back(std::move(e));
  }
  for (const auto& e : entries) {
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
      if (byName.count(sym) || art.count(sym)) continue;
      if (sym.rfind(kArtPrefix, 0) == 0) {
        const fs::path file = root / "art" / sym.substr(kArtPrefix.size());
        std::string problem;
        auto bounds = svgBounds(file.string(), problem);
        if (!bounds) {
          throw LibraryError(
              e.file, e.name,
              where + "art \"" + sym +
                  "\": " + (fs::exists(file, ec) ? problem : file.string() + " does not exist"));
        }
        art.emplace(sym, std::make_shared<const ArtDef>(ArtDef{file.string(), *bounds}));
        continue;
      }
      throw LibraryError(e.file, e.name, where + "unknown child symbol \"" + sym + "\"");
    }
  }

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
  for (const auto& [name, def] : art) {
    Symbols::defineMaker(name, makeArtMaker(def));
    contents.leaves.push_back(name);
  }
  return contents;
}

}  // namespace platform
