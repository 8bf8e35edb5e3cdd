#pragma once

#include <memory>
#include <string>

#include "platform/render/BitmapData.h"

namespace org::tuv::utils {

// An embedded picture class: a picture of a fixed size, drawn from the library symbol of
// the same class name. The pixels are drawn once and shared by every instance (nothing
// draws into them afterwards), so that a new shelf costs no more than its display objects.
// A picture the library lacks comes out transparent, with a trace line, so a broken
// library never stops a screen from showing.
class BitmapAsset {
 public:
  BitmapAsset(std::string className, int width, int height)
      : className_(std::move(className)), width_(width), height_(height) {}

  const std::string& className() const { return className_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // The pixels of an instance; drawn again only when the library has changed.
  std::shared_ptr<platform::BitmapData> create() const;

 private:
  std::string className_;
  int width_;
  int height_;
};

}  // namespace org::tuv::utils
