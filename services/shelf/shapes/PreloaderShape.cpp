/*
 * Defines the library symbol name the spinner clip is built from.
 */
#include "services/shelf/shapes/PreloaderShape.h"

namespace org::tuv::shapes {

const std::string PreloaderShape::SYMBOL = "org.tuv.shapes.PreloaderShape";

}  // namespace org::tuv::shapes
