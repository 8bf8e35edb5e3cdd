#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"
#include "platform/render/Damage.h"

namespace platform {

// Everything a frame's drawing depends on, taken by walking the display list the way the
// Painter does. Display objects keep their state in plain fields that any handler sets,
// so a change is found by comparing this frame's snapshot with the last drawn one: two
// equal snapshots draw the same pixels, and where they differ, damage() tells which part
// of the device the difference can reach.
class SceneSnapshot {
 public:
  // The tree under root as it would be drawn now, root placed by its own transform.
  static SceneSnapshot take(const DisplayObject& root);
  // The same, into this snapshot's room: taken sixty times a second, a record made anew
  // each frame would have its memory mapped and given back as often.
  void retake(const DisplayObject& root);

  // Whether the drawing of g, grown by lines only, keeps the picture drawn of it so far and
  // adds the new lines onto it; otherwise the whole drawing may change.
  using KeepsDrawing = std::function<bool(const DisplayObject&, const Graphics&, const Matrix&)>;

  // The device areas whose pixels may differ between a drawing of `before` and one of
  // `after`: what each changed object covered before and covers after. Unmerged, unclipped.
  static std::vector<Rectangle> damage(const SceneSnapshot& before, const SceneSnapshot& after,
                                       const KeepsDrawing& keepsDrawing);

  // Pixman resamples a scaled or turned picture at positions that depend, by rounding,
  // on where the drawn span begins: such a picture is drawn the same only when drawn whole.
  // Grows the rectangles to draw (one rectangle then, as a clip of several splits rows)
  // until each such picture they touch, with the group it is drawn in, lies inside.
  std::vector<PixelRect> wholeResampled(std::vector<PixelRect> rects, int width, int height) const;

  // The object drawn first in `area`, when it is drawn there on its own at full opacity
  // (in no group and under no mask), with its device transform; null otherwise.
  struct Drawing {
    const DisplayObject* object = nullptr;
    Matrix m;
  };
  Drawing firstDrawnIn(const PixelRect& area) const;

  bool operator==(const SceneSnapshot& other) const { return items_ == other.items_; }
  bool empty() const { return items_.empty(); }

 private:
  enum class Kind : uint8_t { Node, Leave, MaskBegin, MaskEnd };
  // A picture placed pixel for pixel shows the same pixels for every transform that picks
  // the same raster, mirrors it the same way and puts it on the same whole pixel: a cloud
  // that drifts and swells by a fraction of a pixel a frame is drawn again only when that
  // shows.
  struct Placement {
    double sx = 0, sy = 0;  // the raster's scales
    bool flipX = false, flipY = false;
    double x = 0, y = 0;  // the whole pixel its origin goes to
    bool operator==(const Placement&) const = default;
  };
  struct Item {
    Kind kind = Kind::Node;
    const void* object = nullptr;
    Matrix m;                       // into device space
    double alpha = 1;               // what the Painter draws it with, after its parents
    int children = 0;               // decides between drawing as one leaf and as a group
    const void* content = nullptr;  // raster, drawing or bitmap shown
    uint64_t stamp = 0;             // the drawing's or bitmap's last change
    int flags = 0;                  // a bitmap's snapping and smoothing
    // Not compared, as they follow from the above: where the object's own drawing reaches
    // on the device, and where the whole of it (children and all) does. A mask's begin
    // holds the reach of what it masks.
    Rectangle box;
    Rectangle span;
    // The drawing shown, its length and its last clear: lines added since the last frame
    // damage only where they go.
    bool resampled = false;  // a picture not placed pixel for pixel
    int group = -1;          // the outermost item whose group it is drawn in
    const Graphics* graphics = nullptr;
    size_t commands = 0;
    uint64_t cleared = 0;
    std::optional<Placement> placed;  // of a picture placed pixel for pixel
    bool sameTransform(const Item& o) const {
      if (placed && o.placed) return *placed == *o.placed;
      return m.a == o.m.a && m.b == o.m.b && m.c == o.m.c && m.d == o.m.d && m.tx == o.m.tx &&
             m.ty == o.m.ty;
    }
    bool operator==(const Item& o) const {
      return kind == o.kind && object == o.object && sameTransform(o) && alpha == o.alpha &&
             children == o.children && content == o.content && stamp == o.stamp && flags == o.flags;
    }
  };

  class Walker;
  static std::optional<Rectangle> linesAdded(const Item& was, const Item& now,
                                             const KeepsDrawing& keepsDrawing);

  std::vector<Item> items_;
  // Rasters named by the items, kept alive so their addresses cannot be reused.
  std::vector<std::shared_ptr<const void>> held_;
};

}  // namespace platform
