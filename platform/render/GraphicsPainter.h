#pragma once

#include <cairo.h>

#include "platform/display/Graphics.h"

namespace platform {

// Where a replay of a drawing's commands stopped, so that commands added later can be drawn
// on top of what is already drawn instead of drawing everything again.
struct GraphicsTail {
  size_t commands = 0;    // how many commands have been drawn
  Point pen;              // the pen after them
  long lineStyle = -1;    // index of the line style command in force; -1 for none
  bool fillOpen = false;  // a fill was begun and not ended
};

// Replays the drawing commands of a Graphics into a cairo context under its current
// transform, the way the original runtime draws them: a fill is painted when it ends (or
// when the next one begins), closed back to its start, with the even-odd rule; lines go
// on top of the fill they were drawn with; a line style change strokes what came before
// it with the old style; a line of zero length with round caps leaves a dot.
GraphicsTail paintGraphics(cairo_t* cr, const Graphics& g);

// Draws the commands added after `tail` over a drawing of those before it, and moves the
// tail on. Only plain lines can be added so: it returns false, drawing nothing, when the
// new commands hold a fill, or lines whose overlaps would show (alpha below 1, ends or
// joints that are not round), or when the drawing was cleared since.
bool appendGraphics(cairo_t* cr, const Graphics& g, GraphicsTail& tail);
// Whether appendGraphics would draw the commands added after `tail`.
bool appendable(const Graphics& g, const GraphicsTail& tail);

// The filled area of a Graphics as the current path (lines play no part), for clipping
// by a mask. Returns whether there was any fill.
bool appendFillPath(cairo_t* cr, const Graphics& g);

}  // namespace platform
