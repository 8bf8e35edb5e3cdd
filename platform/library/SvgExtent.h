#pragma once

#include <optional>
#include <string>

#include "platform/display/Geometry.h"

namespace platform {

// The extent of an SVG drawing in its own units: its viewBox, else its width and height.
// Art is drawn around its registration point, so a viewBox may start below zero. None when
// the file cannot be read or gives no usable extent.
std::optional<Rectangle> svgBounds(const std::string& path);

}  // namespace platform
