#pragma once

#include <memory>
#include <optional>

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"
#include "platform/display/Raster.h"

namespace platform {

// How the Painter walks the display list, shared with the change tracking that must walk
// it alike: what is drawn, what groups, and where each drawing can reach.

// Room around an object's box for what its bounds leave out: antialiasing, shadows.
constexpr double kDrawPad = 16;

// What an object is, asked of every object each frame by the drawing and its record:
// worked out once per object and kept in it, instead of by a chain of casts.
struct Kinds {
  bool container = false;  // a DisplayObjectContainer
  bool sprite = false;     // a Sprite (so a container with a drawing of its own)
  bool shape = false;
  bool button = false;  // a SimpleButton
  bool art = false;     // a VectorArt
  bool text = false;    // a TextField
  bool bitmap = false;
};
const Kinds& kindsOf(const DisplayObject& o);

const Graphics* graphicsOf(const DisplayObject& o);

// What draws itself in one go, so that its alpha needs no group.
bool isLeaf(const DisplayObject& o);

bool drawn(const DisplayObject& o);

// The one part a container draws, when it draws only one: its drawing (null child) or a
// child. Alpha over a single part needs no group; it passes down to that part.
struct Parts {
  int count = 0;
  const DisplayObject* child = nullptr;
};
Parts partsOf(const DisplayObject& o);

// The raster a vector picture or a text field shows under the device transform m; null
// for other objects.
std::shared_ptr<const Raster> rasterOf(const DisplayObject& o, const Matrix& m);

// Where the object's own drawing (not its children's) can reach on the device under m:
// every pixel it may touch lies inside. `r` is its raster from rasterOf, or null: a
// picture's box is then worked out without drawing it. Empty when it
// draws nothing of its own.
Rectangle drawnBox(const DisplayObject& o, const Matrix& m, const Raster* r);

// Where the commands of g from `from` on can change its drawing, on the device under m,
// when all they add is lines drawn over what was there (a child tracing a digit); nothing
// when they may change the drawing elsewhere (a fill still open, a new fill).
std::optional<Rectangle> appendedReach(const Graphics& g, size_t from, const Matrix& m);

Rectangle padded(const Rectangle& r, double pad);

// Asks the picture workers, ahead of drawing, for the rasters of the pictures under root
// (under the device transform m) that reach the device box `clip`, in drawing order, and
// lets the rasters made ahead for an earlier frame join the cache. Once a frame before it
// is drawn; nothing without workers. The frame is drawn at once all the same: a raster not
// finished yet is waited for, or made by the main thread itself.
void prepareRasters(const DisplayObject& root, const Matrix& m, const Rectangle& clip);

}  // namespace platform
