/*
 * A bitmap's extent is its data's rect, ignoring withStrokes; empty without data.
 */
#include "platform/render/Bitmap.h"

namespace platform {

Rectangle Bitmap::contentBounds(bool) const {
  if (!bitmapData) return {};
  return bitmapData->rect();
}

}  // namespace platform
