// Draws the whole asset library on one sheet, so a person can look it over at once:
// every clip symbol in its labelled frames and a few frames of each animation, then every
// picture and button on its own. Usage: contact_sheet ASSETS_DIR OUT.png

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "activities/battle/BattleSymbols.h"
#include "activities/count/CountSymbols.h"
#include "assets/classes/ShellSymbols.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Symbols.h"
#include "platform/library/Library.h"
#include "platform/render/Renderer.h"
#include "platform/system/Settings.h"
#include "platform/text/TextField.h"
#include "platform/xml/XML.h"

using namespace platform;

namespace {

constexpr double kSheetWidth = 2200;
constexpr double kGap = 12;
constexpr double kCaption = 18;
constexpr int kAnimationSamples = 6;

struct Tile {
  std::string symbol;
  int frame = 0;  // 0: not a clip
  std::string caption;
  bool screen = false;
};

// Frame 1, every labelled frame, and evenly spread frames of an animation up to its last.
std::vector<int> framesToShow(const TimelineDef& def) {
  std::set<int> frames{1};
  for (const auto& l : def.labels) frames.insert(l.frame);
  if (def.labels.empty() && def.totalFrames > 1) {
    const int n = std::min(kAnimationSamples, def.totalFrames);
    for (int i = 1; i < n; ++i) {
      frames.insert(1 + (def.totalFrames - 1) * i / (n - 1));
    }
  }
  return {frames.begin(), frames.end()};
}

std::string labelOf(const TimelineDef& def, int frame) {
  for (const auto& l : def.labels) {
    if (l.frame == frame) return " \"" + l.name + "\"";
  }
  return "";
}

std::shared_ptr<TextField> text(const std::string& s, double size, double width, uint32_t color) {
  auto t = std::make_shared<TextField>();
  t->setDefaultTextFormat(TextFormat{.font = "DejaVu Sans", .size = size, .color = color});
  t->setWidth(width);
  t->setHeight(size + 8);
  t->setText(s);
  return t;
}

// The menu's captions as the game fills them once the language file has loaded, so that
// the sheet shows them in their pills rather than empty.
const std::pair<const char*, const char*> kMenuCaptions[] = {{"Learn_txt", "LearnNumbers"},
                                                             {"Draw_txt", "DrawNumbers"},
                                                             {"MathBattle_txt", "MathBattle"},
                                                             {"Count_txt", "CountAnimals"}};
XML gMenuTexts;

void fillCaptions(DisplayObject& obj) {
  auto* clip = dynamic_cast<MovieClip*>(&obj);
  if (!clip) return;
  for (const auto& [field, key] : kMenuCaptions) {
    if (auto* text = clip->getChild<TextField>(field)) text->setText(gMenuTexts.child(key).text());
  }
}

std::shared_ptr<DisplayObject> instanceAt(const std::string& symbol, int frame) {
  auto obj = Symbols::create(symbol);
  if (auto clip = std::dynamic_pointer_cast<MovieClip>(obj); clip && frame > 0) {
    clip->gotoAndStop(frame);
  }
  if (obj) fillCaptions(*obj);
  return obj;
}

// Lays tiles left to right, wrapping at the sheet's edge.
struct Cursor {
  double x = kGap;
  double y = kGap;
  double rowHeight = 0;

  void newLine() {
    if (x > kGap) y += rowHeight + kCaption + kGap * 2;
    x = kGap;
    rowHeight = 0;
  }
};

// The screen-sized picture at the bottom of a screen, if it has one.
Rectangle backgroundOf(DisplayObject& obj) {
  auto* clip = dynamic_cast<DisplayObjectContainer*>(&obj);
  if (!clip || clip->numChildren() == 0) return {};
  const Rectangle b = clip->getChildAt(0)->getBounds(&obj);
  return b.x == 0 && b.y == 0 && b.width >= 400 ? b : Rectangle{};
}

// Tiles of one symbol share a scale, so that motion between its frames stays visible.
void placeTiles(Sprite& sheet, const std::vector<Tile>& tiles, Cursor& at, double maxTile) {
  Rectangle all;
  bool cut = false;  // shown as the device shows it: cut to its background
  for (const auto& t : tiles) {
    auto obj = instanceAt(t.symbol, t.frame);
    if (!obj) continue;
    const Rectangle background = backgroundOf(*obj);
    // What lies off the screen (birds about to fly in) is not on the device's screen either.
    cut = t.screen && !background.isEmpty();
    all = all.unite(cut ? background : obj->getBounds(obj.get()));
  }
  if (all.isEmpty()) all = {0, 0, 1, 1};
  const double scale = std::min({1.0, maxTile / all.width, maxTile / all.height});
  // A tile is as wide as its picture or its whole label, whichever is wider.
  double w = std::max(all.width * scale, 60.0);
  for (const auto& t : tiles) w = std::max(w, text(t.caption, 11, 2000, 0)->textWidth() + 8);
  const double h = all.height * scale;
  for (const auto& t : tiles) {
    if (at.x + w > kSheetWidth) at.newLine();
    auto frame = std::make_shared<Shape>();
    frame->graphics().lineStyle(1, 0xB0B0B0);
    frame->graphics().beginFill(0xDDE3EA);
    frame->graphics().drawRect(at.x - 4, at.y - 4, w + 8, h + kCaption + 8);
    frame->graphics().endFill();
    sheet.addChild(frame);
    if (auto obj = instanceAt(t.symbol, t.frame)) {
      obj->scaleX = obj->scaleY = scale;
      obj->x = at.x + (w - all.width * scale) / 2 - all.x * scale;
      obj->y = at.y - all.y * scale;
      if (cut) {
        auto window = std::make_shared<Shape>();
        window->graphics().beginFill(0);
        window->graphics().drawRect(at.x + (w - all.width * scale) / 2, at.y, all.width * scale, h);
        window->graphics().endFill();
        obj->setMask(window);
      }
      sheet.addChild(obj);
    }
    auto cap = text(t.caption, 11, w, 0x202020);
    cap->x = at.x;
    cap->y = at.y + h + 2;
    sheet.addChild(cap);
    at.x += w + kGap * 2;
    at.rowHeight = std::max(at.rowHeight, h);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: contact_sheet ASSETS_DIR OUT.png\n");
    return 2;
  }
  Settings::setApplicationDirectory(argv[1]);
  Library::Contents contents;
  try {
    contents = Library::load(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  registerShellSymbols();
  registerBattleSymbols();
  registerCountSymbols();
  std::ifstream lang(std::string(argv[1]) + "/lang/en.xml");
  try {
    gMenuTexts = XML::parse(std::string(std::istreambuf_iterator<char>(lang), {})).child("main");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "the captions stay empty: %s\n", e.what());
  }

  auto sheet = std::make_shared<Sprite>();
  Cursor at;
  auto heading = [&](const std::string& s) {
    at.newLine();
    auto t = text(s, 15, kSheetWidth - 2 * kGap, 0x000000);
    t->x = kGap;
    t->y = at.y;
    sheet->addChild(t);
    at.y += 28;
  };
  // Screens first, at a size that shows their layout, then the other still clips.
  auto isScreen = [](const std::string& name) {
    return Symbols::create(name)->getBounds(nullptr).width >= 400;
  };
  heading("Screens and still clips");
  for (bool screens : {true, false}) {
    for (const auto& name : contents.timelines) {
      if (Symbols::timeline(name)->totalFrames > 1 || isScreen(name) != screens) continue;
      placeTiles(*sheet, {{name, 1, name, screens}}, at, screens ? 520 : 150);
    }
  }
  for (const auto& name : contents.timelines) {
    auto def = Symbols::timeline(name);
    if (def->totalFrames == 1) continue;
    heading(name + "  (" + std::to_string(def->totalFrames) + " frames)");
    std::vector<Tile> tiles;
    for (int f : framesToShow(*def)) {
      tiles.push_back({name, f, "frame " + std::to_string(f) + labelOf(*def, f)});
    }
    placeTiles(*sheet, tiles, at, 170);
  }
  heading("Pictures and buttons");
  for (const auto& name : contents.leaves) {
    auto obj = Symbols::create(name);
    if (!obj || dynamic_cast<TextField*>(obj.get())) continue;
    if (obj->getBounds(obj.get()).width >= 480) continue;  // backgrounds show in their screens
    placeTiles(*sheet, {{name, 0, name.rfind("art:", 0) == 0 ? name.substr(4) : name}}, at, 100);
  }
  at.newLine();
  const double y = at.y;

  Renderer renderer(static_cast<int>(kSheetWidth), static_cast<int>(y + kGap));
  renderer.render(*sheet);
  if (!renderer.writePng(argv[2])) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("contact sheet: %s (%zu symbols, %zu leaves)\n", argv[2], contents.timelines.size(),
              contents.leaves.size());
  return 0;
}
