#pragma once

#include <optional>
#include <string>

#include "platform/display/Geometry.h"

namespace platform {

// The extent of an SVG drawing in its own units: its viewBox, else its width and height.
// Art is drawn around its registration point, so a viewBox may start below zero. None when
// the file cannot be read, is not one whole well-formed document (a truncated picture),
// declares XML entities, or gives no usable extent; problem then says why, naming the
// path. Only a regular file of at most MAX_SVG_BYTES is read.
std::optional<Rectangle> svgBounds(const std::string& path, std::string& problem);

// The same for the bytes of a file already read.
std::optional<Rectangle> svgBoundsOf(const std::string& content, const std::string& path,
                                     std::string& problem);

constexpr size_t MAX_SVG_BYTES = size_t{16} << 20;

}  // namespace platform
