#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

// Everything a frame's drawing depends on, taken by walking the display list the way the
// Painter does. Display objects keep their state in plain fields that any handler sets,
// so a change is found by comparing this frame's snapshot with the last drawn one: two
// equal snapshots draw the same pixels.
class SceneSnapshot {
 public:
  // The tree under root as it would be drawn now, root placed by its own transform.
  static SceneSnapshot take(const DisplayObject& root);

  bool operator==(const SceneSnapshot& other) const { return items_ == other.items_; }
  bool empty() const { return items_.empty(); }

 private:
  enum class Kind : uint8_t { Node, Leave, MaskBegin, MaskEnd };
  struct Item {
    Kind kind = Kind::Node;
    const void* object = nullptr;
    Matrix m;                       // into device space
    double alpha = 1;               // the object's own
    int children = 0;               // decides between drawing as one leaf and as a group
    const void* content = nullptr;  // raster, drawing or bitmap shown
    uint64_t stamp = 0;             // the drawing's or bitmap's last change
    int flags = 0;                  // a bitmap's snapping and smoothing
    bool operator==(const Item& o) const {
      return kind == o.kind && object == o.object && m.a == o.m.a && m.b == o.m.b && m.c == o.m.c &&
             m.d == o.m.d && m.tx == o.m.tx && m.ty == o.m.ty && alpha == o.alpha &&
             children == o.children && content == o.content && stamp == o.stamp && flags == o.flags;
    }
  };

  class Walker;

  std::vector<Item> items_;
  // Rasters named by the items, kept alive so their addresses cannot be reused.
  std::vector<std::shared_ptr<const void>> held_;
};

}  // namespace platform
