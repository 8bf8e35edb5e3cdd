#pragma once

#include <cairo.h>

#include "platform/display/Graphics.h"

namespace platform {

// Replays the drawing commands of a Graphics into a cairo context under its current
// transform, the way the original runtime draws them: a fill is painted when it ends (or
// when the next one begins), closed back to its start, with the even-odd rule; lines go
// on top of the fill they were drawn with; a line style change strokes what came before
// it with the old style; a line of zero length with round caps leaves a dot.
void paintGraphics(cairo_t* cr, const Graphics& g);

// The filled area of a Graphics as the current path (lines play no part), for clipping
// by a mask. Returns whether there was any fill.
bool appendFillPath(cairo_t* cr, const Graphics& g);

}  // namespace platform
