/*
 * Reads the leaf kinds into Makers, the functions that Symbols calls to build each new instance.
 * Every field is checked here, so a broken description fails at load, and each returned lambda
 * captures only values that have already been checked. Buttons add their four state symbols to
 * entry.uses; shapes and texts name no other symbols.
 */
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/library/LibraryLeaves.h"
#include "platform/library/LibraryReaders.h"

namespace platform::libraryfile {

Symbols::Maker readButton(const Json& j, Entry& entry) {
  allowOnly(j, {"kind", "up", "over", "down", "hit"}, "");
  // Only "up" is required; the other states default to it. {"up":"A","down":"B"} gives up A, over
  // A, down B and hit A.
  const std::string up = requiredText(j, "up", "");
  const std::string over = text(j, "over", up, "");
  const std::string down = text(j, "down", up, "");
  const std::string hit = text(j, "hit", up, "");
  for (const auto& [state, sym] :
       {std::pair{"up", up}, {"over", over}, {"down", down}, {"hit", hit}}) {
    entry.uses.emplace_back(std::string(state) + " state: ", sym);
  }
  // The states are created by name on each call, so each button gets its own four state instances.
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
    // The fill colour defaults to 0 and alpha to 1. A line width, when given, defaults to 1 and
    // its colour to 0.
    proto->beginFill(color(it, "fill", 0, w), number(it, "alpha", 1, w));
    // "rect" takes precedence over "circle" when an item has both.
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
  // Each new shape receives its own copy of the recorded drawing.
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
  // Sizes are checked only after every field has been read, so a wrong type is reported before a
  // non-positive size.
  if (spec.size <= 0 || spec.width <= 0 || spec.height <= 0) fail("sizes must be positive");
  return makeTextMaker(std::move(spec));
}

}  // namespace platform::libraryfile
